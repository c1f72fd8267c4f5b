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
// A pause this long inside a record drops the part received.
constexpr quint64 kRecordGapMs = 100;
}

QByteArray Kind4Model::defaultClosingReply()
{
    return QByteArray::fromHex("D700");
}

Kind4Model::Kind4Model()
    : AdaptorDeviceModel(4)
    , m_closingReply(defaultClosingReply())
{
}

void Kind4Model::onByte(quint8 byte, DeviceLink &link)
{
    if (!hearsHost())
        return;
    if (!m_record.isEmpty() && link.nowMs() - m_lastByteAt >= kRecordGapMs)
        m_record.clear();
    m_lastByteAt = link.nowMs();
    if (m_mode == Mode::Loading && (!m_record.isEmpty() || byte == kRecordMark)) {
        onRecordByte(byte, link);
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
    if (m_commands.interceptsCommand(byte, link, replyDelayMs()))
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

void Kind4Model::onRecordByte(quint8 byte, DeviceLink &link)
{
    if (m_record.isEmpty() && m_records.unplugsNow()) {
        link.unplug();
        return;
    }
    m_record.append(char(byte));
    if (m_record.size() < 2 || m_record.size() < quint8(m_record[1]) + kRecordOverhead)
        return;
    const QByteArray record = m_record;
    m_record.clear();
    m_records.answer(record, link, replyDelayMs(), m_recordAnswer);
}
