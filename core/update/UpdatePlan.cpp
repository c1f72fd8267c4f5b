#include "core/update/UpdatePlan.h"

#include "core/update/PreparedTransfer.h"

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
    for (const QByteArray &unitBytes : transfer.m_units)
        plan.m_unitSizes.append(unitBytes.size());
    plan.m_totalBytes = transfer.unitBytes();
    plan.m_skippedLines = transfer.m_skippedLines;
    plan.m_ok = true;
    return plan;
}

double UpdatePlan::wireMs() const
{
    return m_baudRate == 0 ? 0.0 : double(wireBytes()) * kBitsPerByte * 1000.0 / m_baudRate;
}

double UpdatePlan::leastMs(quint32 replyDelayMs) const
{
    return wireMs() + double(m_waitMs) + double(m_exchanges) * replyDelayMs;
}

QStringList UpdatePlan::describe() const
{
    if (!m_ok)
        return {m_error};
    QStringList lines;
    lines << QStringLiteral("%1 update (kind %2) from %3").arg(m_device).arg(m_kind).arg(m_fileName);
    lines << QStringLiteral("%1 %2s, %3 bytes").arg(m_unitSizes.size()).arg(m_unit).arg(m_totalBytes);
    for (int i = 0; i < m_unitSizes.size(); ++i)
        lines << QStringLiteral("  %1 %2: %3 bytes").arg(m_unit).arg(i + 1).arg(m_unitSizes[i]);
    if (m_skippedLines > 0)
        lines << QStringLiteral("%1 blank line(s) skipped: nothing is sent or awaited for them").arg(m_skippedLines);
    lines << QStringLiteral("Least time at %1 baud: %2 s").arg(m_baudRate).arg(leastMs() / 1000.0, 0, 'f', 3);
    lines << QStringLiteral("  wire: %1 bytes to the device and %2 from it, %3 bits each: %4 s")
                 .arg(m_totalBytes + m_commandBytes)
                 .arg(m_replyBytes)
                 .arg(kBitsPerByte)
                 .arg(wireMs() / 1000.0, 0, 'f', 3);
    lines << QStringLiteral("  waits: %1 ms (%2)").arg(m_waitMs).arg(m_waitNote);
    lines << QStringLiteral("  %1 answers awaited in turn: each millisecond the device takes to answer adds %1 ms")
                 .arg(m_exchanges);
    return lines;
}
