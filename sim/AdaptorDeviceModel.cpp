/*
 * Routes each byte the device hears. While the loader is loading, a byte that starts or continues
 * a unit is added to m_unit until the subclass judges the unit whole and answers it. Any other
 * byte goes to the loader's command handling first, where faults queued in m_commands may take it.
 * Failing that, it goes to the firmware, which answers only its poll and the version command.
 * Subclasses decide what starts and completes a unit, how a unit is answered and which bytes are
 * loader commands.
 */
#include "sim/AdaptorDeviceModel.h"

#include "core/devices/KindIdentity.h"
#include "sim/DeviceLink.h"

namespace {
constexpr quint8 kReadVersion = 0xD7;
constexpr quint64 kUnitGapMs = 100;
}

AdaptorDeviceModel::AdaptorDeviceModel(const KindIdentity &identity, const Firmware &firmware,
                                       const QByteArray &closingReply)
    : DeviceModel(identity.baudRate)
    , m_firmware(firmware)
    , m_closingReply(closingReply)
{
}

// Silent devices and devices spoken to at another line speed hear nothing.
void AdaptorDeviceModel::onByte(quint8 byte, DeviceLink &link)
{
    if (m_silent || !hearsLineSpeed())
        return;
    QByteArray &unit = unitSoFar(link);
    if (m_mode == Mode::Loading && (!unit.isEmpty() || startsUnit(byte)))
        onUnitByte(unit, byte, link);
    else if (!onLoaderCommand(byte, link))
        answerFirmware(byte, link);
}

QByteArray &AdaptorDeviceModel::unitSoFar(DeviceLink &link)
{
    // A part is dropped when the gap since the previous byte reaches 100 ms. After that, onByte
    // decides afresh whether the byte starts a new unit.
    if (!m_unit.isEmpty() && link.nowMs() - m_lastByteAt >= kUnitGapMs)
        m_unit.clear();
    m_lastByteAt = link.nowMs();
    return m_unit;
}

void AdaptorDeviceModel::onUnitByte(QByteArray &unit, quint8 byte, DeviceLink &link)
{
    // A queued unplug acts just before the first byte of a unit, and that byte is not kept.
    if (unit.isEmpty() && m_units.unplugsNow()) {
        link.unplug();
        return;
    }
    unit.append(char(byte));
    if (!isWhole(unit))
        return;
    // The unit is copied and cleared before answerUnit runs, so the next byte always starts a
    // fresh unit.
    const QByteArray whole = unit;
    unit.clear();
    answerUnit(whole, link);
}

// False for the commands of the device's firmware. A fault of commands() takes
// a loader command before the loader can act on it.
bool AdaptorDeviceModel::onLoaderCommand(quint8 byte, DeviceLink &link)
{
    if (!isLoaderCommand(byte)) {
        // Any firmware command ends the closing phase and hands the device back to its firmware.
        if (m_mode == Mode::Closing)
            m_mode = Mode::Firmware;
        return false;
    }
    // interceptsCommand also records the command and may unplug the device. In either case the
    // loader does not act on it.
    if (m_commands.interceptsCommand(byte, link, replyDelayMs()))
        return true;
    return actOnLoaderCommand(byte, link);
}

void AdaptorDeviceModel::answerFirmware(quint8 byte, DeviceLink &link)
{
    if (byte == m_firmware.poll)
        answerPoll(link);
    else if (byte == kReadVersion)
        reply(m_shortVersion ? m_firmware.version.left(6) : m_firmware.version, link);
}

void AdaptorDeviceModel::answerPoll(DeviceLink &link)
{
    ++m_polls;
    // Wrong replies count down, so with setWrongReplies(2) the first two polls are answered
    // wrongly and the third rightly. Every poll is counted in m_polls.
    if (m_wrongReplies > 0) {
        --m_wrongReplies;
        reply(m_firmware.wrongPollAnswer, link);
        return;
    }
    reply(m_firmware.pollAnswer, link);
}
