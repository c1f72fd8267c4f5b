/*
 * Supplies AdaptorDeviceModel with the kind 4 loader rules: ':' starts a record, BinaryHexRecord
 * says when it is whole, units() answers it, and the command overrides move the mode through
 * Ready, Loading and Closing.
 */
#include "sim/Kind4Model.h"

#include "sim/BinaryHexRecord.h"

namespace {
constexpr quint8 kEntry = 0xD6;
constexpr quint8 kArm = 0x39;
constexpr quint8 kArmReply = 0x61;
constexpr quint8 kStart = 0x31;
constexpr quint8 kStartReply = 0x01;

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
    : AdaptorDeviceModel(identity, firmware(), defaultClosingReply())
{
}

bool Kind4Model::startsUnit(quint8 byte) const
{
    return byte == BinaryHexRecord::kMark;
}

bool Kind4Model::isWhole(const QByteArray &record) const
{
    return BinaryHexRecord::isWhole(record);
}

void Kind4Model::answerUnit(const QByteArray &record, DeviceLink &link)
{
    // The record is always passed as intact, so it gets m_recordAnswer unless a queued fault or
    // setAcknowledging(false) in RecordReplies decides otherwise.
    units().answer(record, link, replyDelayMs(), m_recordAnswer);
}

bool Kind4Model::isLoaderCommand(quint8 byte) const
{
    switch (byte) {
    case kEntry:
    case kArm:
        return true;
    case kStart:
        // 0x31 is taken only after 0x39 has set Ready; in any other mode it is not a loader
        // command.
        return mode() == Mode::Ready;
    default:
        return false;
    }
}

// The entry command 0xD6 is the firmware's poll, answered there, until the
// loader runs.
bool Kind4Model::actOnLoaderCommand(quint8 byte, DeviceLink &link)
{
    switch (byte) {
    case kArm:
        setMode(Mode::Ready);
        reply(QByteArray(1, char(kArmReply)), link);
        return true;
    case kStart:
        setMode(Mode::Loading);
        reply(QByteArray(1, char(kStartReply)), link);
        return true;
    default:
        // The default branch is 0xD6, the only other byte isLoaderCommand accepts; returning false
        // before the transfer leaves it to the firmware's poll answer.
        if (mode() != Mode::Loading && mode() != Mode::Closing)
            return false;
        setMode(Mode::Closing);
        reply(closingReply(), link);
        return true;
    }
}
