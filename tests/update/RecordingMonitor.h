#pragma once

#include "core/update/MonitorControl.h"

#include <QStringList>

class Clock;

// Stands in for the connection monitor: its timer runs until a procedure
// stops it, and it notes each stop and restart in the shared event list, and
// whether it was told of a successful update.
class RecordingMonitor : public MonitorControl
{
public:
    RecordingMonitor(const Clock &clock, QStringList &events);

    void stopMonitor() override;
    void restartMonitor() override;
    void markUpdateDone() override;

    bool m_running = true;
    quint64 m_restartedAtMs = 0;
    bool m_updateDone = false;

private:
    const Clock &m_clock;
    QStringList &m_events;
};
