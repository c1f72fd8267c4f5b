#include "core/update/UpdatePlan.h"

#include "core/serial/LineTime.h"
#include "core/update/PreparedTransfer.h"

namespace {
void describeEachUnit(const UpdatePlan &plan, const std::function<void(const QString &line)> &line)
{
    qint64 number = 0;
    for (const QByteArray &unit : plan.m_units)
        line(QStringLiteral("  %1 %2: %3 bytes").arg(plan.m_unit).arg(++number).arg(unit.size()));
}
}

UpdatePlan UpdatePlan::ofTransfer(int kind, const QString &device, const QString &unit, quint32 baudRate,
                                  const PreparedTransfer &transfer)
{
    UpdatePlan plan;
    plan.m_kind = kind;
    plan.m_device = device;
    plan.m_fileName = transfer.m_fileName;
    plan.m_unit = unit;
    plan.m_baudRate = baudRate;
    if (!transfer.isReady()) {
        plan.m_error = transfer.m_refusal;
        return plan;
    }
    plan.m_units = transfer.m_units;
    plan.m_totalBytes = transfer.m_units.bytes();
    plan.m_skippedLines = transfer.m_skippedLines;
    plan.m_unsentBytes = transfer.m_unsentBytes;
    plan.m_ok = true;
    return plan;
}

double UpdatePlan::wireMs() const
{
    return LineTime::ms(wireBytes(), m_baudRate);
}

double UpdatePlan::leastMs(quint32 replyDelayMs) const
{
    return wireMs() + double(m_waitMs) + double(m_exchanges) * replyDelayMs;
}

void UpdatePlan::describe(Detail detail, const std::function<void(const QString &line)> &line) const
{
    if (!m_ok) {
        line(m_error);
        return;
    }
    line(QStringLiteral("%1 update (kind %2) from %3").arg(m_device).arg(m_kind).arg(m_fileName));
    line(QStringLiteral("%1 %2s, %3 bytes").arg(m_units.count()).arg(m_unit).arg(m_totalBytes));
    if (detail == Detail::EachUnit)
        describeEachUnit(*this, line);
    if (m_skippedLines > 0)
        line(QStringLiteral("%1 blank line(s) skipped: nothing is sent or awaited for them").arg(m_skippedLines));
    if (m_unsentBytes > 0)
        line(unsentNote(m_unsentBytes, m_totalBytes));
    line(QStringLiteral("Least time at %1 baud: %2 s").arg(m_baudRate).arg(leastMs() / 1000.0, 0, 'f', 3));
    line(QStringLiteral("  wire: %1 bytes to the device and %2 from it, %3 bits each: %4 s")
             .arg(m_totalBytes + m_commandBytes)
             .arg(m_replyBytes)
             .arg(LineTime::kBitsPerByte)
             .arg(wireMs() / 1000.0, 0, 'f', 3));
    line(QStringLiteral("  waits: %1 ms (%2)").arg(m_waitMs).arg(m_waitNote));
    line(QStringLiteral("  %1 answers awaited in turn: each millisecond the device takes to answer adds %1 ms")
             .arg(m_exchanges));
}

QString UpdatePlan::unsentNote(qint64 unsentBytes, qint64 from)
{
    return QStringLiteral("%1 byte(s) after the last whole record, from file byte %2 on, are not sent")
        .arg(unsentBytes)
        .arg(from);
}
