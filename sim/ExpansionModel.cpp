/*
 * Models the expansion unit's loader. Commands are answered from m_replies, which holds the probe,
 * version, arm and start answers by default. An arm command arms the loader, and a start command
 * in the armed state switches it to loading. From then on, bytes from a ':' mark onward are
 * gathered into binary HEX records, and m_records answers each one with kAck, or with kBadRecord
 * when its checksum fails.
 */
#include "sim/ExpansionModel.h"

#include "core/devices/KindIdentity.h"
#include "sim/BinaryHexRecord.h"
#include "sim/DeviceLink.h"

namespace {
constexpr quint8 kProbe = 0xD5;
constexpr quint8 kProbeReply = 0x26;
constexpr quint8 kVersion = 0xD7;
constexpr quint8 kArm = 0xD6;
constexpr quint8 kArmReply = 0xD7;
constexpr quint8 kStart = 0x31;
constexpr int kArmsBeforeReply = 4;
// A pause this long inside a record drops the part received.
constexpr quint64 kRecordGapMs = 100;
}

QByteArray ExpansionModel::defaultVersion()
{
    return QByteArray::fromHex("0100020A070000");
}

ExpansionModel::ExpansionModel(const KindIdentity &identity)
    : DeviceModel(identity.baudRate)
{
    m_replies.insert(kProbe, QByteArray(1, char(kProbeReply)));
    m_replies.insert(kVersion, defaultVersion());
    m_replies.insert(kArm, QByteArray(1, char(kArmReply)));
    m_replies.insert(kStart, QByteArray(1, char(kAck)));
}

void ExpansionModel::setVersion(const QByteArray &version)
{
    m_replies.insert(kVersion, version);
}

void ExpansionModel::setCommandReply(quint8 command, const QByteArray &reply)
{
    m_replies.insert(command, reply);
}

void ExpansionModel::onByte(quint8 byte, DeviceLink &link)
{
    if (!hearsLineSpeed())
        return;
    // A pause of 100 ms or more drops a partial record, so the byte after the pause is judged
    // afresh as a mark or a command.
    if (!m_record.isEmpty() && link.nowMs() - m_lastByteAt >= kRecordGapMs)
        m_record.clear();
    m_lastByteAt = link.nowMs();
    const bool recordByte = m_mode == Mode::Loading && (!m_record.isEmpty() || byte == BinaryHexRecord::kMark);
    // A queued unplug acts only at the start of a record, before its mark is kept.
    if (recordByte && m_record.isEmpty() && m_records.unplugsNow()) {
        link.unplug();
        return;
    }
    if (recordByte)
        onRecordByte(byte, link);
    else
        onCommand(byte, link);
}

void ExpansionModel::onCommand(quint8 byte, DeviceLink &link)
{
    m_commands.append(char(byte));
    if (byte == kStart) {
        // Only an armed loader starts; otherwise 0x31 is no command.
        if (m_mode != Mode::Armed)
            return;
        m_mode = Mode::Loading;
        ++m_loaderStarts;
    } else if (byte == kArm) {
        ++m_armsInARow;
        // With FourthD6InARow, the first three arms in a row are logged but neither arm the loader
        // nor get an answer; the fourth does both.
        if (m_entryAnswers == EntryAnswers::FourthD6InARow && m_armsInARow < kArmsBeforeReply)
            return;
        m_mode = Mode::Armed;
    }
    // Any other command reaching this point starts the count of arms again from 0.
    if (byte != kArm)
        m_armsInARow = 0;
    // Only arm answers use the entry delay, and only when one is set; every other answer uses the
    // usual delay.
    const quint32 delayMs = byte == kArm ? m_entryDelayMs.value_or(replyDelayMs()) : replyDelayMs();
    // A command with no answer set gets an empty one, which reply() does not send.
    reply(m_replies.value(byte), link, delayMs);
}

void ExpansionModel::onRecordByte(quint8 byte, DeviceLink &link)
{
    m_record.append(char(byte));
    if (!BinaryHexRecord::isWhole(m_record))
        return;
    // The record is copied and cleared before it is answered, so the next mark always starts a
    // fresh record.
    const QByteArray record = m_record;
    m_record.clear();
    m_records.answer(record, link, replyDelayMs(), kAck, BinaryHexRecord::checksumHolds(record), kBadRecord);
}
