#include "sim/Kind4Model.h"

#include "sim/DeviceLink.h"

namespace {
constexpr quint8 kEntry = 0xD6;
constexpr quint8 kArm = 0x39;
constexpr quint8 kArmReply = 0x61;
constexpr quint8 kStart = 0x31;
constexpr quint8 kStartReply = 0x01;
constexpr quint8 kRecordMark = ':';
// ':', count, two address bytes and a type byte come before the data, a
// checksum byte after it.
constexpr int kRecordOverhead = 6;

AdaptorDeviceModel::Firmware firmware()
{
    // The loader's entry command is the firmware's poll.
    return {kEntry, QByteArray::fromHex("D7"), QByteArray::fromHex("55"), QByteArray::fromHex("0102030400FFFF")};
}
}

QByteArray Kind4Model::defaultClosingReply()
{
    return QByteArray::fromHex("D700");
}

Kind4Model::Kind4Model(const KindIdentity &identity)
    : AdaptorDeviceModel(identity, firmware())
    , m_closingReply(defaultClosingReply())
{
}

void Kind4Model::onByte(quint8 byte, DeviceLink &link)
{
    if (!hearsHost())
        return;
    QByteArray &record = unitSoFar(link);
    if (m_mode == Mode::Loading && (!record.isEmpty() || byte == kRecordMark)) {
        onRecordByte(record, byte, link);
        return;
    }
    if (!onLoaderCommand(byte, link))
        AdaptorDeviceModel::onByte(byte, link);
}

bool Kind4Model::isLoaderCommand(quint8 byte) const
{
    switch (byte) {
    case kEntry:
    case kArm:
        return true;
    case kStart:
        return m_mode == Mode::Armed;
    default:
        return false;
    }
}

// False for the commands of the device's firmware, which the base answers. The
// entry command 0xD6 is the firmware's poll, answered there, until the loader runs.
bool Kind4Model::onLoaderCommand(quint8 byte, DeviceLink &link)
{
    if (!isLoaderCommand(byte)) {
        if (m_mode == Mode::Closing)
            m_mode = Mode::Firmware;
        return false;
    }
    if (faultTakes(byte, link))
        return true;
    switch (byte) {
    case kArm:
        m_mode = Mode::Armed;
        reply(QByteArray(1, char(kArmReply)), link);
        return true;
    case kStart:
        m_mode = Mode::Loading;
        reply(QByteArray(1, char(kStartReply)), link);
        return true;
    default:
        if (m_mode != Mode::Loading && m_mode != Mode::Closing)
            return false;
        m_mode = Mode::Closing;
        reply(m_closingReply, link);
        return true;
    }
}

void Kind4Model::onRecordByte(QByteArray &record, quint8 byte, DeviceLink &link)
{
    if (record.isEmpty() && m_records.unplugsNow()) {
        link.unplug();
        return;
    }
    record.append(char(byte));
    if (record.size() < 2 || record.size() < quint8(record[1]) + kRecordOverhead)
        return;
    const QByteArray complete = record;
    record.clear();
    m_records.answer(complete, link, replyDelayMs(), m_recordAnswer);
}
