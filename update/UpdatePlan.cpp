/*
 * Works out an update plan's least time from the bytes on the wire at its baud rate plus fixed
 * waits, and writes the plan as lines of text.
 */
#include "update/UpdatePlan.h"

double UpdatePlan::WireMs() const
{
    // A zero baud rate gives 0 rather than a division by zero; e.g. 1920 bytes at 10 bits a byte
    // and 19200 baud take 1000 ms.
    return m_baudRate == 0 ? 0.0 : double(WireBytes()) * kBitsPerByte * 1000.0 / m_baudRate;
}

double UpdatePlan::LeastMs() const
{
    return WireMs() + double(m_waitMs);
}

QStringList UpdatePlan::Describe() const
{
    // A failed plan is described by its error alone.
    if (!m_ok)
        return {m_error};
    QStringList lines;
    lines << QStringLiteral("%1 update (kind %2) from %3").arg(m_device).arg(m_kind).arg(m_fileName);
    lines << QStringLiteral("%1 %2s, %3 bytes").arg(m_unitSizes.size()).arg(m_unit).arg(m_totalBytes);
    for (int i = 0; i < m_unitSizes.size(); ++i)
        lines << QStringLiteral("  %1 %2: %3 bytes").arg(m_unit).arg(i + 1).arg(m_unitSizes[i]);
    if (m_emptyUnits > 0)
        lines << QStringLiteral("%1 empty %2(s): nothing is written for them, yet an answer is awaited")
                     .arg(m_emptyUnits)
                     .arg(m_unit);
    lines << QStringLiteral("Least time at %1 baud: %2 s").arg(m_baudRate).arg(LeastMs() / 1000.0, 0, 'f', 3);
    lines << QStringLiteral("  wire: %1 bytes to the device and %2 from it, %3 bits each: %4 s")
                 .arg(m_totalBytes + m_commandBytes)
                 .arg(m_replyBytes)
                 .arg(kBitsPerByte)
                 .arg(WireMs() / 1000.0, 0, 'f', 3);
    lines << QStringLiteral("  waits: %1 ms (%2)").arg(m_waitMs).arg(m_waitNote);
    return lines;
}
