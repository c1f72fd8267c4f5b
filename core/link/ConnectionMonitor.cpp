/*
 * Drives the connection states from timer ticks. Each tick opens the port if it is closed and
 * reports a changed open problem. The first tick that finds the port open marks the adaptor
 * Connected, and later ticks hand the work to the chosen kind's probe. The probe reports back
 * through the ProbeContext overrides: answered, silent and lost move the device state and repaint
 * the view. The first answer also reads the version when the kind asks for it, and it skips the
 * next tick.
 */
#include "core/link/ConnectionMonitor.h"

#include "core/devices/DeviceKind.h"
#include "core/link/MonitorView.h"
#include "core/serial/Clock.h"
#include "core/serial/PortFinder.h"
#include "core/serial/SerialSession.h"

namespace {
constexpr quint8 kReadVersion = 0xD7;
constexpr quint32 kVersionBytes = 7;
constexpr quint32 kVersionWaitMs = 500;
const char kVersionReadError[] = "Read Error: TX=0xd7, TX Overtime!";

// Before any kind is chosen, the ticks open the port of the USB device with
// this serial number and probe nothing.
UsbMatch matchBeforeAnyKind()
{
    // Holds only until chooseKind puts the kind's match in its place.
    return UsbMatch::serialNumber(QStringLiteral("SILICON_LABORATORIES-0001"));
}
}

ConnectionMonitor::ConnectionMonitor(SerialSession &session, PortFinder &finder, MonitorView &view)
    : m_session(session)
    , m_finder(finder)
    , m_view(view)
    , m_match(matchBeforeAnyKind())
{
}

void ConnectionMonitor::onTimer()
{
    openPort();
    reportOpenProblem();
    // The tick that first sees the port open only lights the adaptor; probing starts on the next
    // tick.
    if (m_adaptorState != ConnectionState::Connected && m_session.isOpen()) {
        m_adaptorState = ConnectionState::Connected;
        repaint();
        return;
    }
    // Set by answered, so the tick after a first answer does not probe.
    if (m_skipTick) {
        m_skipTick = false;
        return;
    }
    if (m_kind)
        m_kind->probe(*this);
}

// Discovery runs on every tick that finds the port closed.
void ConnectionMonitor::openPort()
{
    if (m_session.isOpen())
        return;
    // An override port is opened as given; otherwise the finder looks for the device of m_match.
    const QString portName = m_portOverride.isEmpty() ? m_finder.find(m_match) : m_portOverride;
    // Each tick judges the open by isOpen, and reportOpenProblem gives the reason for a failure,
    // so the result is not kept.
    [[maybe_unused]] const bool opened = m_session.open(portName);
}

void ConnectionMonitor::chooseKind(const DeviceKind &kind)
{
    // Closing first makes the next tick reopen the port with the new kind's match, echo setting
    // and baud rate.
    dropConnection();
    m_match = kind.match();
    m_session.setEchoes(kind.echoes());
    m_session.setBaudRate(kind.baudRate());
    m_kind = &kind;
    repaint();
}

void ConnectionMonitor::dropConnection()
{
    m_session.closePort();
    m_adaptorState = ConnectionState::Off;
    m_deviceState = ConnectionState::Off;
}

void ConnectionMonitor::markUpdateDone()
{
    m_deviceState = ConnectionState::Silent;
    m_updateDone = true;
}

SerialSession &ConnectionMonitor::session()
{
    return m_session;
}

bool ConnectionMonitor::adaptorConnected() const
{
    return m_adaptorState == ConnectionState::Connected;
}

bool ConnectionMonitor::deviceConnected() const
{
    return m_deviceState == ConnectionState::Connected;
}

bool ConnectionMonitor::mayAttempt(quint64 tickStartMs, int attemptsMade) const
{
    // Both limits must hold. A tick started at 5000 ms with two attempts made may try again at
    // 5900 ms, but not at 6000 ms, and never after a third attempt.
    return attemptsMade < kMaxAttempts && m_session.clock().nowMs() - tickStartMs < kAttemptWindowMs;
}

int &ConnectionMonitor::missedTicks()
{
    // A reference, so the kind counts and resets the misses kept here.
    return m_missCount;
}

void ConnectionMonitor::readDeviceVersion()
{
    if (!m_session.sendByte(kReadVersion)) {
        m_view.showVersion(QString());
        return;
    }
    // Waits up to 500 ms for all seven bytes; anything short is treated as a read error.
    const SerialSession::Reply reply = m_session.readReply(kVersionBytes, kVersionWaitMs);
    if (!reply.isComplete()) {
        m_view.showMessage(QString::fromLatin1(kVersionReadError));
        return;
    }
    m_view.showVersion(m_kind->versionText(reinterpret_cast<const quint8 *>(reply.bytes.constData())));
}

void ConnectionMonitor::lost()
{
    dropConnection();
    repaint();
}

void ConnectionMonitor::answered()
{
    // Only the change to Connected clears the update flag, reads the version and repaints; further
    // answers do nothing.
    if (m_deviceState == ConnectionState::Connected)
        return;
    m_updateDone = false;
    m_deviceState = ConnectionState::Connected;
    m_skipTick = true;
    if (m_kind->readsVersion())
        readDeviceVersion();
    repaint();
}

void ConnectionMonitor::silent()
{
    // After markUpdateDone a missing answer leaves the state alone until answered clears the flag.
    if (m_deviceState == ConnectionState::Silent || m_updateDone)
        return;
    m_deviceState = ConnectionState::Silent;
    repaint();
}

void ConnectionMonitor::repaint()
{
    m_view.showConnection(m_adaptorState, m_deviceState);
}

void ConnectionMonitor::reportOpenProblem()
{
    const QString problem = m_session.openProblem();
    // Only a change reaches the view, so a problem repeated every tick shows once, and a change
    // back to "" is shown too.
    if (problem == m_shownOpenProblem)
        return;
    m_shownOpenProblem = problem;
    m_view.showOpenProblem(problem);
}
