#include "core/link/ConnectionMonitor.h"

#include "core/devices/DeviceKinds.h"
#include "core/link/MonitorView.h"
#include "core/devices/VersionText.h"
#include "core/common/Crc16Xmodem.h"
#include "core/serial/Clock.h"
#include "core/serial/UsbUart.h"

namespace {
constexpr quint8 kPollKinds1And3 = 0xD4;
constexpr quint8 kPollExpansion = 0xD5;
constexpr quint8 kPollKind4 = 0xD6;
constexpr quint8 kReadVersion = 0xD7;
constexpr quint8 kKind4Answer = 0xD7;
constexpr quint8 kExpansionAnswer = 0x26;
constexpr quint8 kProgramCardAnswer = 0x01;
constexpr quint32 kEchoWaitMs = 1000;
constexpr quint32 kShortReplyWaitMs = 150;
constexpr quint32 kLongReplyWaitMs = 500;
constexpr quint32 kLegacyDelayMs = 100;
constexpr quint32 kVersionBytes = 7;
const char kVersionReadError[] = "Read Error: TX=0xd7, TX Overtime!";
}

ConnectionMonitor::ConnectionMonitor(UsbUart &uart, MonitorView &view)
    : m_probePacket(BuildProbePacket())
    , m_uart(uart)
    , m_view(view)
{
}

QByteArray ConnectionMonitor::BuildProbePacket()
{
    const QByteArray command("\x01\x12", 2);
    const quint16 crc = Crc16Xmodem::compute(command);
    QByteArray packet;
    packet.append(char(command.size() + 2)).append('\0');
    packet.append(command);
    packet.append(char(crc >> 8)).append(char(crc & 0xFF));
    return packet;
}

void ConnectionMonitor::OnTimer()
{
    m_uart.Open();
    reportOpenProblem();
    if (m_uart.m_adaptorState < 2 && m_uart.m_portOpen == 1) {
        m_uart.m_adaptorState = 2;
        Repaint();
        return;
    }
    if (m_uart.m_skipTick == 1) {
        m_uart.m_skipTick = 0;
        return;
    }
    switch (m_deviceKind) {
    case 1:
    case 3:
        PollKinds1And3();
        break;
    case 2:
        PollProgramCard();
        break;
    case 4:
        PollKind4();
        break;
    case 5:
        PollExpansion();
        break;
    default:
        break;
    }
}

void ConnectionMonitor::ChooseKind(int kind)
{
    const DeviceKindInfo *info = DeviceKinds::find(kind);
    if (!info)
        return;
    m_uart.ClosePort();
    m_uart.m_adaptorState = 0;
    m_uart.m_deviceState = 0;
    m_uart.m_matchText = QString::fromLatin1(info->matchText);
    m_uart.m_directUsb = info->directUsb;
    m_uart.m_baudRate = info->baudRate;
    m_deviceKind = kind;
    Repaint();
}

bool ConnectionMonitor::mayAttempt(quint64 tickStartMs, int attemptsMade) const
{
    return attemptsMade < kMaxAttempts && m_uart.clock().nowMs() - tickStartMs < kAttemptWindowMs;
}

bool ConnectionMonitor::SendPoll(quint8 command)
{
    m_uart.Purge(SerialPort::PurgeRxClear);
    m_uart.m_txBuf[0] = command;
    if (!m_uart.Write(m_uart.Port(), m_uart.m_txBuf.data(), 1, m_uart.m_bytesWritten) || m_uart.m_bytesWritten != 1) {
        Lost();
        return false;
    }
    if (!m_uart.m_directUsb)
        m_uart.ReadTimed(m_uart.Port(), m_uart.m_rxBuf.data(), 1, m_uart.m_bytesRead, kEchoWaitMs);
    if (m_uart.m_legacyMode)
        m_uart.clock().waitMs(kLegacyDelayMs);
    return true;
}

void ConnectionMonitor::PollKinds1And3()
{
    if (m_uart.m_adaptorState != 2)
        return;
    const quint64 start = m_uart.clock().nowMs();
    for (int attempt = 0; mayAttempt(start, attempt); ++attempt) {
        if (!SendPoll(kPollKinds1And3))
            return;
        if (!m_uart.ReadTimed(m_uart.Port(), m_uart.m_rxBuf.data(), 2, m_uart.m_bytesRead, kShortReplyWaitMs)) {
            m_uart.Purge(SerialPort::PurgeAll);
            continue;
        }
        if (m_uart.m_bytesRead < 2 || (m_uart.m_rxBuf[0] & 0xF0) != 0xD0)
            continue;
        Answered(true);
        return;
    }
}

void ConnectionMonitor::PollProgramCard()
{
    const quint64 start = m_uart.clock().nowMs();
    for (int attempt = 0; m_uart.m_adaptorState == 2 && mayAttempt(start, attempt); ++attempt) {
        m_uart.Purge(SerialPort::PurgeAll);
        const auto *packet = reinterpret_cast<const quint8 *>(m_probePacket.constData());
        if (!m_uart.Write(m_uart.Port(), packet, quint32(m_probePacket.size()), m_uart.m_bytesWritten)) {
            Lost();
            break;
        }
        if (m_uart.m_legacyMode)
            m_uart.clock().waitMs(kLegacyDelayMs);
        if (!m_uart.ReadTimed(m_uart.Port(), m_uart.m_rxBuf.data(), 1, m_uart.m_bytesRead, kLongReplyWaitMs)) {
            m_uart.Purge(SerialPort::PurgeAll);
            Silent();
            continue;
        }
        // A read that finished without a byte leaves an old byte in the buffer.
        if (m_uart.m_bytesRead == 0) {
            Silent();
            continue;
        }
        if (m_uart.m_rxBuf[0] != kProgramCardAnswer)
            continue;
        Answered(false);
        break;
    }
    CountMisses();
}

void ConnectionMonitor::CountMisses()
{
    if (m_uart.m_deviceState == 2) {
        m_uart.m_missCount = 0;
        return;
    }
    if (++m_uart.m_missCount <= 2)
        return;
    // The card may be listening at the other speed: try it on the next tick.
    m_uart.m_missCount = 0;
    m_uart.ClosePort();
    m_uart.m_baudRate = m_uart.m_baudRate == 19200 ? 1200 : 19200;
}

void ConnectionMonitor::PollKind4()
{
    if (m_uart.m_adaptorState != 2)
        return;
    const quint64 start = m_uart.clock().nowMs();
    for (int attempt = 0; mayAttempt(start, attempt); ++attempt) {
        if (!SendPoll(kPollKind4))
            return;
        if (!m_uart.ReadTimed(m_uart.Port(), m_uart.m_rxBuf.data(), 1, m_uart.m_bytesRead, kLongReplyWaitMs)) {
            m_uart.Purge(SerialPort::PurgeAll);
            Silent();
            return;
        }
        if (m_uart.m_bytesRead == 0) {
            Silent();
            return;
        }
        if (m_uart.m_rxBuf[0] == kKind4Answer) {
            Answered(true);
            return;
        }
    }
}

void ConnectionMonitor::PollExpansion()
{
    if (m_uart.m_adaptorState != 2)
        return;
    if (m_uart.SendByte(kPollExpansion) != 0) {
        Lost();
        return;
    }
    if (m_uart.ReadReply(1, kShortReplyWaitMs) == UsbUart::ReplyComplete && m_uart.m_rxBuf[0] == kExpansionAnswer)
        Answered(true);
    else
        Silent();
}

void ConnectionMonitor::ReadDeviceVersion()
{
    if (m_uart.SendByte(kReadVersion) != 0) {
        m_view.showVersion(QString());
        return;
    }
    m_message = QString::fromLatin1(kVersionReadError);
    if (m_uart.ReadReply(kVersionBytes, kLongReplyWaitMs) != UsbUart::ReplyComplete) {
        m_view.showMessage(m_message);
        return;
    }
    m_view.showVersion(VersionText::format(m_deviceKind, m_uart.m_rxBuf.data()));
}

void ConnectionMonitor::Lost()
{
    m_uart.ClosePort();
    m_uart.m_adaptorState = 0;
    m_uart.m_deviceState = 0;
    Repaint();
}

void ConnectionMonitor::Answered(bool readVersion)
{
    if (m_uart.m_deviceState == 2)
        return;
    m_updateDone = 0;
    m_uart.m_deviceState = 2;
    m_uart.m_skipTick = 1;
    if (readVersion)
        ReadDeviceVersion();
    Repaint();
}

void ConnectionMonitor::Silent()
{
    if (m_uart.m_deviceState == 1 || m_updateDone == 1)
        return;
    m_uart.m_deviceState = 1;
    Repaint();
}

void ConnectionMonitor::Repaint()
{
    m_view.showConnection(m_uart.m_adaptorState, m_uart.m_deviceState);
}

void ConnectionMonitor::reportOpenProblem()
{
    const QString problem = m_uart.OpenProblem();
    if (problem == m_shownOpenProblem)
        return;
    m_shownOpenProblem = problem;
    m_view.showOpenProblem(problem);
}
