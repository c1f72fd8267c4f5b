/*
 * Collects bytes into packets of a 2-byte little-endian count and that many bytes, dropping a
 * partial packet after a 100 ms pause, and answers each whole one.
 */
#include "sim/ProgramCardModel.h"

#include "sim/DeviceLink.h"

namespace {
// A pause this long between two bytes ends a packet that came in part only.
constexpr quint64 kPacketGapMs = 100;
constexpr int kCountField = 2;

int declaredLength(const QByteArray &packet)
{
    return quint8(packet[0]) + 256 * quint8(packet[1]);
}
}

QByteArray ProgramCardModel::probePacket()
{
    return QByteArray::fromHex("040001120142");
}

void ProgramCardModel::onByte(quint8 byte, DeviceLink &link)
{
    if (!m_packet.isEmpty() && link.nowMs() - m_lastByteAt >= kPacketGapMs)
        m_packet.clear();
    m_lastByteAt = link.nowMs();
    // Unplugging is checked only as a packet begins; the byte that finds the device gone is not
    // kept.
    if (m_packet.isEmpty() && m_records.unplugsNow()) {
        link.unplug();
        return;
    }
    m_packet.append(char(byte));
    // A packet starting 03 01 declares 259 bytes, so it is whole at 261.
    if (m_packet.size() >= kCountField && m_packet.size() == kCountField + declaredLength(m_packet))
        onPacket(link);
}

void ProgramCardModel::onPacket(DeviceLink &link)
{
    const QByteArray packet = m_packet;
    m_packet.clear();
    // The probe never goes to m_records, whether or not it is answered.
    if (packet == probePacket()) {
        if (m_answersProbe)
            reply(QByteArray(1, char(kAck)), link);
        return;
    }
    m_records.answer(packet, link, replyDelayMs(), kAck);
}
