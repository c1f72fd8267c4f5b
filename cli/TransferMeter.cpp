/*
 * Follows a transfer by byte counts and millisecond times and turns them into a progress line and
 * an end summary. record() is fed each new count. The rate and time left are measured from a rate
 * base, which moves to the current count when the count goes backwards, and finish() fixes the end
 * time the summary uses. start() can set the clock before the first record().
 */
#include "cli/TransferMeter.h"

void TransferMeter::start(qint64 nowMs)
{
    m_firstMs = nowMs;
    m_nowMs = nowMs;
    m_rateStartMs = nowMs;
    m_rateStartBytes = 0;
}

void TransferMeter::record(qint64 sent, qint64 total, qint64 nowMs)
{
    // On the first record, and whenever the count drops (for example 5000 then 1000), the rate
    // base moves to the current point. After a restart, the rate then counts only the bytes sent
    // since it.
    const bool first = !hasStarted();
    if (first)
        m_firstMs = nowMs;
    if (first || sent < m_sent) {
        m_rateStartMs = nowMs;
        m_rateStartBytes = sent;
    }
    m_sent = sent;
    m_total = total;
    m_nowMs = nowMs;
}

void TransferMeter::finish(qint64 nowMs, qint64 sent)
{
    // A finish before anything started is ignored, so m_finishMs stays unset and summaryText falls
    // back to the last record's time.
    if (!hasStarted())
        return;
    m_finishMs = nowMs;
    m_sent = sent;
}

int TransferMeter::percent() const
{
    // A total of zero gives 0 instead of dividing by zero. Integer division truncates, so 1023 of
    // 2048 shows 49.
    return m_total > 0 ? int(m_sent * 100 / m_total) : 0;
}

QString TransferMeter::progressText() const
{
    QString text = QStringLiteral("%1% %2 of %3 bytes").arg(percent()).arg(m_sent).arg(m_total);
    const qint64 bytes = m_sent - m_rateStartBytes;
    const qint64 ms = m_nowMs - m_rateStartMs;
    // With no bytes or no time since the rate base, only the percentage and counts are shown.
    if (bytes <= 0 || ms <= 0)
        return text;
    // The remaining bytes times ms per byte, rounded up to whole seconds. For total 10000, sent
    // 6000 since base 0 over 3000 ms: (4000·3000 + 6000·1000 − 1) / 6000000 = 2 s.
    const qint64 secondsLeft = ((m_total - m_sent) * ms + bytes * 1000 - 1) / (bytes * 1000);
    return text + QStringLiteral(", %1 kB/s, %2 left").arg(rateText(bytes, ms), durationText(secondsLeft));
}

QString TransferMeter::summaryText() const
{
    // Elapsed time runs from the first record to finish() if it was called, otherwise to the
    // latest record.
    const qint64 ms = (m_finishMs >= 0 ? m_finishMs : m_nowMs) - m_firstMs;
    if (ms <= 0)
        return QStringLiteral("Sent %1 bytes in less than 1 ms").arg(m_sent);
    return QStringLiteral("Sent %1 bytes in %2 s, %3 kB/s")
        .arg(m_sent)
        .arg(QString::number(double(ms) / 1000.0, 'f', 1), rateText(m_sent, ms));
}

QString TransferMeter::rateText(qint64 bytes, qint64 ms)
{
    // Bytes per millisecond equals kB/s with 1000-byte kilobytes. For example, 6000 bytes in 3000
    // ms gives "2.00".
    return QString::number(ms > 0 ? double(bytes) / double(ms) : 0.0, 'f', 2);
}

QString TransferMeter::durationText(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    // From a minute up, seconds are padded to two digits, so 125 gives "2 min 05 s".
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
