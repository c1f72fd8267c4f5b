/*
 * Supplies AdaptorDeviceModel with the loader rules of kinds 1 and 3: length-prefixed blocks
 * answered 0x11 through units(), and commands that walk the mode through Entering, Ready and
 * Loading to Closing. The poll and the close share the byte 0xD4.
 */
#include "sim/Kinds1And3Model.h"

namespace {
constexpr quint8 kWake = 0xD6;
constexpr quint8 kWakeReply = 0xD7;
constexpr quint8 kHandshake = 0xD7;
constexpr quint8 kHandshakeReply = 0xD8;
constexpr quint8 kClose = 0xD4;
constexpr quint8 kPoll = 0xD4;
constexpr int kLengthField = 2;
}

QByteArray Kinds1And3Model::defaultClosingReply()
{
    return QByteArray::fromHex("D100");
}

QByteArray Kinds1And3Model::defaultVersion()
{
    return QByteArray::fromHex("0102030400FFFF");
}

QByteArray Kinds1And3Model::vex1Version()
{
    return QByteArray::fromHex("0000C3050007FF");
}

Kinds1And3Model::Kinds1And3Model(const KindIdentity &identity, const QByteArray &version)
    : AdaptorDeviceModel(identity, {kPoll, QByteArray::fromHex("D300"), QByteArray::fromHex("5500"), version},
                         defaultClosingReply())
{
}

bool Kinds1And3Model::startsUnit(quint8 byte) const
{
    // Any byte but 0xD4 can start a block, 0xD6 and 0xD7 included.
    return byte != kClose;
}

bool Kinds1And3Model::isWhole(const QByteArray &block) const
{
    // Whole once the 2-byte big-endian length and that many bytes are in: 01 00 gives 256, so 258
    // bytes; 00 00 is whole at 2 bytes.
    return block.size() >= kLengthField && block.size() >= 256 * quint8(block[0]) + quint8(block[1]) + kLengthField;
}

void Kinds1And3Model::answerUnit(const QByteArray &block, DeviceLink &link)
{
    units().answer(block, link, replyDelayMs(), kAck);
}

bool Kinds1And3Model::isLoaderCommand(quint8 byte) const
{
    switch (byte) {
    case kWake:
        return true;
    case kHandshake:
        return mode() == Mode::Entering || mode() == Mode::Ready;
    case kClose:
        return mode() == Mode::Loading || mode() == Mode::Closing;
    default:
        return false;
    }
}

bool Kinds1And3Model::actOnLoaderCommand(quint8 byte, DeviceLink &link)
{
    switch (byte) {
    case kWake:
        // From Ready, 0xD6 opens the transfer; from any other mode it goes to Entering, so a 0xD7
        // must come between two 0xD6.
        setMode(mode() == Mode::Ready ? Mode::Loading : Mode::Entering);
        reply(QByteArray(1, char(kWakeReply)), link);
        break;
    case kHandshake:
        setMode(Mode::Ready);
        reply(QByteArray(1, char(kHandshakeReply)), link);
        break;
    default:
        setMode(Mode::Closing);
        reply(closingReply(), link);
        break;
    }
    return true;
}
