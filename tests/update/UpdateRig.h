#pragma once

#include "RecordingMonitor.h"
#include "ScriptedHost.h"

#include "core/serial/ManualClock.h"
#include "core/serial/UsbUart.h"
#include "sim/MemoryWire.h"
#include "core/update/UpdateContext.h"

#include <QTemporaryDir>

class DeviceModel;

// A connected device on virtual time: the session is open on a MemoryWire that
// plays the model, both connection states are 2 and the monitor runs, as when
// the user clicks Update. Update files are written to a directory of its own.
class UpdateRig
{
public:
    explicit UpdateRig(DeviceModel &model);

    static UpdateTexts english();
    static UpdateTexts japanese();

    UpdateContext context(const UpdateTexts &texts = english());
    // Writes the file and makes it the one the user chooses.
    QString chooseFile(const QString &name, const QByteArray &content);
    // As a row of a "nothing is sent" table gives it: no name is a cancelled
    // dialog, a name without content a file that does not exist.
    void offerFile(const QString &name, const QByteArray &content);

    // The bytes of each write, in order.
    QList<QByteArray> writes() const;
    bool portUntouched() const;
    // The session as a failed update leaves it: port closed, both states 0.
    bool endedAsFailure() const;

    ManualClock m_clock;
    MemoryWire m_wire;
    UsbUart m_uart;
    QStringList m_events;
    ScriptedHost m_host;
    RecordingMonitor m_monitor;
    int m_updateDone = 0;
    QTemporaryDir m_dir;
};
