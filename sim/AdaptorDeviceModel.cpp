#include "sim/AdaptorDeviceModel.h"

#include "core/devices/KindIdentity.h"
#include "sim/DeviceLink.h"

namespace {
constexpr quint8 kReadVersion = 0xD7;
constexpr quint64 kUnitGapMs = 100;
}

AdaptorDeviceModel::AdaptorDeviceModel(const KindIdentity &identity, const Firmware &firmware)
    : m_ownBaud(identity.baudRate)
    , m_lineBaud(identity.baudRate)
    , m_firmware(firmware)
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
    if (byte == m_firmware.poll)
        answerPoll(link);
    else if (byte == kReadVersion)
        reply(m_shortVersion ? m_firmware.version.left(6) : m_firmware.version, link);
}

void AdaptorDeviceModel::answerPoll(DeviceLink &link)
{
    ++m_polls;
    if (m_wrongReplies > 0) {
        --m_wrongReplies;
        reply(m_firmware.wrongPollAnswer, link);
        return;
    }
    reply(m_firmware.pollAnswer, link);
}

QByteArray &AdaptorDeviceModel::unitSoFar(DeviceLink &link)
{
    if (!m_unit.isEmpty() && link.nowMs() - m_lastByteAt >= kUnitGapMs)
        m_unit.clear();
    m_lastByteAt = link.nowMs();
    return m_unit;
}

bool AdaptorDeviceModel::faultTakes(quint8 command, DeviceLink &link)
{
    return m_commands.interceptsCommand(command, link, replyDelayMs());
}
