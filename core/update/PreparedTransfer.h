#pragma once

#include "core/update/TransferUnits.h"
#include "core/update/UpdateHost.h"

#include <QString>

// An update file read and checked once, before anything is sent: the units
// (blocks or records) the procedure sends in order, and the dry run's
// description of them, come from this one reading.
struct PreparedTransfer {
    enum class State {
        NotChosen,  // no file was chosen; nothing is said
        Refused,    // the file cannot be read or cannot be sent as it stands
        Ready,
    };

    static PreparedTransfer notChosen();
    static PreparedTransfer refused(const QString &path, const QString &reason, UpdateHost::Icon icon);
    static PreparedTransfer ready(const QString &path, const TransferUnits &units, qint64 total);

    bool isReady() const { return state == State::Ready; }

    State state = State::NotChosen;
    QString fileName;
    // Why a refused file is not sent, and the icon of the box that says so.
    QString refusal;
    UpdateHost::Icon refusalIcon = UpdateHost::Icon::Error;
    TransferUnits units;
    // The 100 % mark of the progress.
    qint64 total = 0;
    // Blank lines of a hex record file: nothing is sent or awaited for them.
    int skippedLines = 0;
    // Bytes after the last whole record of a program-card file, never sent.
    qint64 unsentBytes = 0;
};
