/*
 * Builds an UpdatePlan from a prepared transfer, works out the least time the transfer takes, and
 * renders the plan as text lines through a callback. A refused transfer yields a plan with ok
 * false that carries only its identity fields and the refusal. The planner then adds the kind's
 * commands, replies and waits. wireMs and leastMs read those fields, so they give meaningful
 * numbers only after the planner has filled them in.
 */
#include "core/update/UpdatePlan.h"

#include "core/serial/LineTime.h"
#include "core/update/PreparedTransfer.h"

namespace {
void describeEachUnit(const UpdatePlan &plan, const std::function<void(const QString &line)> &line)
{
    // Units are numbered from 1, giving lines such as "  block 3: 256 bytes".
    qint64 number = 0;
    for (const QByteArray &unit : plan.units)
        line(QStringLiteral("  %1 %2: %3 bytes").arg(plan.unit).arg(++number).arg(unit.size()));
}
}

UpdatePlan UpdatePlan::ofTransfer(int kind, const QString &device, const QString &unit, quint32 baudRate,
                                  const PreparedTransfer &transfer)
{
    UpdatePlan plan;
    plan.kind = kind;
    plan.device = device;
    plan.fileName = transfer.fileName;
    plan.unit = unit;
    plan.baudRate = baudRate;
    // A refused transfer leaves ok false, so describe prints only its error.
    if (!transfer.isReady()) {
        plan.error = transfer.refusal;
        return plan;
    }
    plan.units = transfer.units;
    plan.totalBytes = transfer.units.bytes();
    plan.skippedLines = transfer.skippedLines;
    plan.unsentBytes = transfer.unsentBytes;
    plan.ok = true;
    return plan;
}

double UpdatePlan::wireMs() const
{
    // The count covers every byte in both directions, commands and replies included, at the plan's
    // baud rate.
    return LineTime::ms(wireBytes(), baudRate);
}

double UpdatePlan::leastMs(quint32 replyDelayMs) const
{
    // Each awaited answer adds the device's reply delay. For example, 110 exchanges at a 5 ms
    // delay add 550 ms to the wire and pause time.
    return wireMs() + double(waitMs) + double(exchanges) * replyDelayMs;
}

void UpdatePlan::describe(Detail detail, const std::function<void(const QString &line)> &line) const
{
    if (!ok) {
        line(error);
        return;
    }
    line(QStringLiteral("%1 update (kind %2) from %3").arg(device).arg(kind).arg(fileName));
    line(QStringLiteral("%1 %2s, %3 bytes").arg(units.count()).arg(unit).arg(totalBytes));
    if (detail == Detail::EachUnit)
        describeEachUnit(*this, line);
    if (skippedLines > 0)
        line(QStringLiteral("%1 blank line(s) skipped: nothing is sent or awaited for them").arg(skippedLines));
    if (unsentBytes > 0)
        line(unsentNote(unsentBytes, totalBytes));
    // leastMs is called here with its default delay of 0, so this line gives wire time plus fixed
    // waits only.
    line(QStringLiteral("Least time at %1 baud: %2 s").arg(baudRate).arg(leastMs() / 1000.0, 0, 'f', 3));
    line(QStringLiteral("  wire: %1 bytes to the device and %2 from it, %3 bits each: %4 s")
             .arg(totalBytes + commandBytes)
             .arg(replyBytes)
             .arg(LineTime::kBitsPerByte)
             .arg(wireMs() / 1000.0, 0, 'f', 3));
    line(QStringLiteral("  waits: %1 ms (%2)").arg(waitMs).arg(waitNote));
    // Both %1 markers take the exchange count. For example, with 110 exchanges, one more
    // millisecond of device delay per answer adds 110 ms.
    line(QStringLiteral("  %1 answers awaited in turn: each millisecond the device takes to answer adds %1 ms")
             .arg(exchanges));
}

QString UpdatePlan::unsentNote(qint64 unsentBytes, qint64 from)
{
    // describe passes totalBytes as from, which is where the whole records end.
    return QStringLiteral("%1 byte(s) after the last whole record, from file byte %2 on, are not sent")
        .arg(unsentBytes)
        .arg(from);
}
