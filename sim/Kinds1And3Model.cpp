#include "sim/Kinds1And3Model.h"

#include "sim/DeviceLink.h"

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
    : AdaptorDeviceModel(identity, {kPoll, QByteArray::fromHex("D300"), QByteArray::fromHex("5500"), version})
    , m_closingReply(defaultClosingReply())
{
}

void Kinds1And3Model::onByte(quint8 byte, DeviceLink &link)
{
    if (!hearsHost())
        return;
    QByteArray &block = unitSoFar(link);
    if (m_mode == Mode::Loading && (!block.isEmpty() || byte != kClose)) {
        onBlockByte(block, byte, link);
        return;
    }
    if (!onLoaderCommand(byte, link))
        AdaptorDeviceModel::onByte(byte, link);
}

bool Kinds1And3Model::isLoaderCommand(quint8 byte) const
{
    switch (byte) {
    case kWake:
        return true;
    case kHandshake:
        return m_mode == Mode::Awake || m_mode == Mode::Ready;
    case kClose:
        return m_mode == Mode::Loading || m_mode == Mode::Closing;
    default:
        return false;
    }
}

// False for the commands of the device's firmware, which the base answers.
bool Kinds1And3Model::onLoaderCommand(quint8 byte, DeviceLink &link)
{
    if (!isLoaderCommand(byte)) {
        if (m_mode == Mode::Closing)
            m_mode = Mode::Firmware;
        return false;
    }
    if (faultTakes(byte, link))
        return true;
    switch (byte) {
    case kWake:
        m_mode = m_mode == Mode::Ready ? Mode::Loading : Mode::Awake;
        reply(QByteArray(1, char(kWakeReply)), link);
        break;
    case kHandshake:
        m_mode = Mode::Ready;
        reply(QByteArray(1, char(kHandshakeReply)), link);
        break;
    default:
        m_mode = Mode::Closing;
        reply(m_closingReply, link);
        break;
    }
    return true;
}

void Kinds1And3Model::onBlockByte(QByteArray &block, quint8 byte, DeviceLink &link)
{
    if (block.isEmpty() && m_blocks.unplugsNow()) {
        link.unplug();
        return;
    }
    block.append(char(byte));
    if (block.size() < kLengthField)
        return;
    const int length = 256 * quint8(block[0]) + quint8(block[1]);
    if (block.size() < length + kLengthField)
        return;
    const QByteArray complete = block;
    block.clear();
    m_blocks.answer(complete, link, replyDelayMs(), kAck);
}
