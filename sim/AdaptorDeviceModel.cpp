#include "sim/AdaptorDeviceModel.h"

#include "sim/DeviceLink.h"

namespace {
constexpr quint8 kPollKinds1And3 = 0xD4;
constexpr quint8 kPollKind4 = 0xD6;
constexpr quint8 kReadVersion = 0xD7;
}

AdaptorDeviceModel::AdaptorDeviceModel(int kind)
    : m_kind(kind)
    , m_ownBaud(kind == 3 ? 1200 : 19200)
    , m_lineBaud(m_ownBaud)
    , m_version(QByteArray::fromHex(kind == 1 ? "0000C3050007FF" : "0102030400FFFF"))
{
}

void AdaptorDeviceModel::onLineSettings(quint32 baudRate)
{
    m_lineBaud = baudRate;
}

void AdaptorDeviceModel::onByte(quint8 byte, DeviceLink &link)
{
    if (!hearsHost())
        return;
    const quint8 poll = m_kind == 4 ? kPollKind4 : kPollKinds1And3;
    if (byte == poll)
        answerPoll(link);
    else if (byte == kReadVersion)
        reply(m_shortVersion ? m_version.left(6) : m_version, link);
}

void AdaptorDeviceModel::answerPoll(DeviceLink &link)
{
    ++m_polls;
    if (m_wrongReplies > 0) {
        --m_wrongReplies;
        reply(QByteArray("\x55\x00", m_kind == 4 ? 1 : 2), link);
        return;
    }
    reply(m_kind == 4 ? QByteArray("\xD7", 1) : QByteArray("\xD3\x00", 2), link);
}
