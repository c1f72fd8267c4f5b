#include "core/link/ConnectionMonitor.h"

#include "core/devices/DeviceKind.h"
#include "core/link/MonitorView.h"
#include "core/serial/Clock.h"
#include "core/serial/UsbUart.h"

namespace {
constexpr quint8 kReadVersion = 0xD7;
constexpr quint32 kVersionBytes = 7;
constexpr quint32 kVersionWaitMs = 500;
const char kVersionReadError[] = "Read Error: TX=0xd7, TX Overtime!";
}

ConnectionMonitor::ConnectionMonitor(UsbUart &uart, MonitorView &view)
    : m_uart(uart)
    , m_view(view)
{
}

void ConnectionMonitor::onTimer()
{
    m_uart.open();
    reportOpenProblem();
    if (m_uart.adaptorState() != ConnectionState::Connected && m_uart.isOpen()) {
        m_uart.setAdaptorState(ConnectionState::Connected);
        repaint();
        return;
    }
    if (m_skipTick) {
        m_skipTick = false;
        return;
    }
    if (m_kind)
        m_kind->probe(*this);
}

void ConnectionMonitor::chooseKind(const DeviceKind &kind)
{
    m_uart.dropConnection();
    m_uart.setMatchText(kind.matchText());
    m_uart.setEchoes(kind.echoes());
    m_uart.setBaudRate(kind.baudRate());
    m_kind = &kind;
    repaint();
}

UsbUart &ConnectionMonitor::session()
{
    return m_uart;
}

bool ConnectionMonitor::mayAttempt(quint64 tickStartMs, int attemptsMade) const
{
    return attemptsMade < kMaxAttempts && m_uart.clock().nowMs() - tickStartMs < kAttemptWindowMs;
}

int &ConnectionMonitor::missedTicks()
{
    return m_missCount;
}

void ConnectionMonitor::readDeviceVersion()
{
    if (m_uart.sendByte(kReadVersion) != 0) {
        m_view.showVersion(QString());
        return;
    }
    if (m_uart.readReply(kVersionBytes, kVersionWaitMs) != UsbUart::ReplyComplete) {
        m_view.showMessage(QString::fromLatin1(kVersionReadError));
        return;
    }
    m_view.showVersion(m_kind->versionText(m_uart.receiveBuffer().data()));
}

void ConnectionMonitor::lost()
{
    m_uart.dropConnection();
    repaint();
}

void ConnectionMonitor::answered()
{
    if (m_uart.deviceState() == ConnectionState::Connected)
        return;
    m_updateDone = false;
    m_uart.setDeviceState(ConnectionState::Connected);
    m_skipTick = true;
    if (m_kind->readsVersion())
        readDeviceVersion();
    repaint();
}

void ConnectionMonitor::silent()
{
    if (m_uart.deviceState() == ConnectionState::Silent || m_updateDone)
        return;
    m_uart.setDeviceState(ConnectionState::Silent);
    repaint();
}

void ConnectionMonitor::repaint()
{
    m_view.showConnection(m_uart.adaptorState(), m_uart.deviceState());
}

void ConnectionMonitor::reportOpenProblem()
{
    const QString problem = m_uart.openProblem();
    if (problem == m_shownOpenProblem)
        return;
    m_shownOpenProblem = problem;
    m_view.showOpenProblem(problem);
}
