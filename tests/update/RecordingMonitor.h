#pragma once

#include "core/update/MonitorControl.h"

#include <QStringList>

class Clock;

// Stands in for the connection monitor's timer: it runs until a procedure stops
// it, and notes each stop and restart in the shared event list.
class RecordingMonitor : public MonitorControl
{
public:
    RecordingMonitor(const Clock &clock, QStringList &events);

    void StopMonitor() override;
    void RestartMonitor() override;

    bool m_running = true;
    quint64 m_restartedAtMs = 0;

private:
    const Clock &m_clock;
    QStringList &m_events;
};
