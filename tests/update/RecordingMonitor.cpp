#include "RecordingMonitor.h"

#include "core/serial/Clock.h"

RecordingMonitor::RecordingMonitor(const Clock &clock, QStringList &events)
    : m_clock(clock)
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
    m_restartedAtMs = m_clock.nowMs();
    m_events << QStringLiteral("restart monitor");
}

void RecordingMonitor::markUpdateDone()
{
    m_updateDone = true;
}
