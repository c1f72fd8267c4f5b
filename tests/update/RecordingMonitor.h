#pragma once

#include "core/update/MonitorControl.h"

#include <QStringList>

class SerialSession;

// Stands in for the connection monitor: it keeps the two connection states,
// both Connected as when the user clicks Update, and drops them with the
// session's port as the monitor does. Its timer runs until a procedure stops
// it; it notes each stop and restart in the shared event list, and whether it
// was told of a successful update.
class RecordingMonitor : public MonitorControl
{
public:
    RecordingMonitor(SerialSession &session, QStringList &events);

    void stopMonitor() override;
    void restartMonitor() override;
    ConnectionState adaptorState() const override { return m_adaptorState; }
    ConnectionState deviceState() const override { return m_deviceState; }
    void dropConnection() override;
    void markUpdateDone() override;

    ConnectionState m_adaptorState = ConnectionState::Connected;
    ConnectionState m_deviceState = ConnectionState::Connected;
    bool m_running = true;
    quint64 m_restartedAtMs = 0;
    bool m_updateDone = false;

private:
    SerialSession &m_session;
    QStringList &m_events;
};
