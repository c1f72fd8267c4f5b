#pragma once

#include "core/update/TransferUnits.h"

#include <QString>

#include <functional>

struct PreparedTransfer;

// What an update would send, worked out without a device: the blocks or
// records in order and the least time the transfer takes on the wire.
struct UpdatePlan {
    // The units of a prepared transfer; a refused one gives its refusal as
    // the error. The kind adds its commands, replies and waits.
    static UpdatePlan ofTransfer(int kind, const QString &device, const QString &unit, quint32 baudRate,
                                 const PreparedTransfer &transfer);

    bool ok = false;
    // Why the update would not start: the file cannot be read or is refused.
    QString error;
    int kind = 0;
    QString device;
    QString fileName;
    QString unit;              // "record" or "block"
    TransferUnits units;       // the units on the wire, in order
    qint64 totalBytes = 0;     // the units together
    qint64 commandBytes = 0;   // command bytes the host sends besides the units
    qint64 replyBytes = 0;     // bytes the device must answer with
    // Answers the procedure waits for one after another: each comes as late
    // as the device is slow to answer.
    qint64 exchanges = 0;
    int skippedLines = 0;      // blank lines of a hex record file: nothing is sent for them
    qint64 unsentBytes = 0;    // after the last whole record of a program-card file: never sent
    quint32 baudRate = 0;
    qint64 waitMs = 0;         // pauses the procedure makes whatever the device does
    QString waitNote;          // where those pauses come from

    qint64 wireBytes() const { return totalBytes + commandBytes + replyBytes; }
    double wireMs() const;
    // The transfer cannot be faster than this with a device that answers each
    // exchange replyDelayMs after its question.
    double leastMs(quint32 replyDelayMs = 0) const;
    // How much of the plan describe gives: the units counted, or each unit
    // listed as well (a file of millions of records gives as many lines).
    enum class Detail { Summary, EachUnit };
    // The plan as lines of text, for a terminal, one at a time.
    void describe(Detail detail, const std::function<void(const QString &line)> &line) const;
    // What says that the bytes after the last whole record of a program-card
    // file are not sent: unsentBytes from file byte from on.
    static QString unsentNote(qint64 unsentBytes, qint64 from);
};
