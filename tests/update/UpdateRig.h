#pragma once

#include "RecordingMonitor.h"
#include "ScriptedHost.h"

#include "core/serial/ManualClock.h"
#include "core/serial/SerialSession.h"
#include "sim/MemoryWire.h"
#include "core/update/UpdateContext.h"

#include <QTemporaryDir>

class DeviceKind;
class DeviceModel;

// A connected device on virtual time: the session is open on a MemoryWire that
// plays the model, both connection states are Connected and the monitor runs,
// as when the user clicks Update. Update files are written to a directory of
// its own.
class UpdateRig
{
public:
    explicit UpdateRig(DeviceModel &model);

    UpdateContext context();
    // Sets the session's line up the way choosing the kind does.
    void setUpFor(const DeviceKind &kind);
    // The kind's update, as the Update button starts it once both are connected.
    void runUpdate(int kind);

    // Writes the file and makes it the one the user chooses.
    QString chooseFile(const QString &name, const QByteArray &content);
    // As a row of a "nothing is sent" table gives it: no name is a cancelled
    // dialog, a name without content a file that does not exist.
    void offerFile(const QString &name, const QByteArray &content);

    // The bytes of each write, in order.
    QList<QByteArray> writes() const;
    bool portUntouched() const;
    // The session and the monitor as a failed update leaves them: port
    // closed, both states Off.
    bool endedAsFailure() const;
    // The session as a successful update leaves it: port open, the adaptor
    // connected, the device Silent until it answers again, the monitor told.
    bool endedAsSuccess() const;
    bool updateDone() const { return m_monitor.m_updateDone; }

    ManualClock m_clock;
    MemoryWire m_wire;
    SerialSession m_session;
    QStringList m_events;
    ScriptedHost m_host;
    RecordingMonitor m_monitor;
    QTemporaryDir m_dir;
};
