/*
 * Fake connection monitor whose calls land in shared test state: stop and restart log events and
 * the running flag, restart stamps the virtual time, and dropConnection closes the session's port
 * and turns both states Off.
 */
#include "RecordingMonitor.h"

#include "core/serial/Clock.h"
#include "core/serial/SerialSession.h"

RecordingMonitor::RecordingMonitor(SerialSession &session, QStringList &events)
    : m_session(session)
    , m_events(events)
{
}

void RecordingMonitor::stopMonitor()
{
    m_running = false;
    m_events << QStringLiteral("stop monitor");
}

void RecordingMonitor::restartMonitor()
{
    m_running = true;
    m_restartedAtMs = m_session.clock().nowMs();
    m_events << QStringLiteral("restart monitor");
}

void RecordingMonitor::dropConnection()
{
    m_session.closePort();
    m_adaptorState = ConnectionState::Off;
    m_deviceState = ConnectionState::Off;
}

void RecordingMonitor::markUpdateDone()
{
    // A successful update leaves the device Silent while the adaptor keeps its state.
    m_deviceState = ConnectionState::Silent;
    m_updateDone = true;
}
