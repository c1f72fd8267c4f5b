/*
 * Keeps the bytes and times of one transfer and turns them into a percentage, a rate, a time left
 * and texts. It is fed by start, record and finish, called directly or through follow. Times are
 * in milliseconds on the caller's clock, and m_firstMs and m_finishMs at -1 mean not yet. The rate
 * counts from m_rateStartMs and m_rateStartBytes, which move whenever the sent count goes back,
 * while elapsed time still runs from the first start.
 */
#include "core/update/TransferMeter.h"

#include "core/update/UpdateStatus.h"

void TransferMeter::start(qint64 nowMs)
{
    m_firstMs = nowMs;
    m_nowMs = nowMs;
    m_rateStartMs = nowMs;
    m_rateStartBytes = 0;
}

void TransferMeter::record(qint64 sent, qint64 total, qint64 nowMs)
{
    const bool first = !hasStarted();
    if (first)
        m_firstMs = nowMs;
    // A sent count below the last one means the file started over. For example, after 8000 a
    // status of 500 makes the rate count from those 500 bytes at that moment.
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
    if (!hasStarted())
        return;
    m_finishMs = nowMs;
    m_sent = sent;
}

void TransferMeter::follow(const UpdateStatus &status, qint64 nowMs)
{
    switch (status.stage) {
    case UpdateStatus::Stage::Starting:
        *this = TransferMeter();
        start(nowMs);
        break;
    case UpdateStatus::Stage::Transferring:
        record(status.sent, status.total, nowMs);
        break;
    case UpdateStatus::Stage::Finished:
        // Finished ends the time with the bytes recorded last, not with any count carried by the
        // status.
        finish(nowMs, m_sent);
        break;
    case UpdateStatus::Stage::Closing:
    case UpdateStatus::Stage::Succeeded:
        break;
    }
}

int TransferMeter::percent() const
{
    // Rounds down: 42010 of 100024 gives 42. A total of 0 gives 0 instead of a division by zero.
    return m_total > 0 ? int(m_sent * 100 / m_total) : 0;
}

bool TransferMeter::hasRate() const
{
    return m_sent - m_rateStartBytes > 0 && m_nowMs - m_rateStartMs > 0;
}

QString TransferMeter::currentRateText() const
{
    return rateText(m_sent - m_rateStartBytes, m_nowMs - m_rateStartMs);
}

qint64 TransferMeter::secondsLeft() const
{
    if (!hasRate())
        return 0;
    const qint64 bytes = m_sent - m_rateStartBytes;
    const qint64 ms = m_nowMs - m_rateStartMs;
    // Rounds up the division of the bytes left by the current rate. For example, 1000 bytes in 500
    // ms with 3000 left gives (1,500,000 + 999,999) / 1,000,000 = 2, where the exact time is 1.5
    // s.
    return ((m_total - m_sent) * ms + bytes * 1000 - 1) / (bytes * 1000);
}

qint64 TransferMeter::elapsedMs() const
{
    return (hasFinished() ? m_finishMs : m_nowMs) - m_firstMs;
}

QString TransferMeter::progressText() const
{
    const QString text = QStringLiteral("%1% %2 of %3 bytes").arg(percent()).arg(m_sent).arg(m_total);
    if (!hasRate())
        return text;
    return text + QStringLiteral(", %1 kB/s, %2 left").arg(currentRateText(), durationText(secondsLeft()));
}

QString TransferMeter::summaryText() const
{
    const qint64 ms = elapsedMs();
    // A transfer whose first and last times are the same millisecond has no rate to show.
    if (ms <= 0)
        return QStringLiteral("Sent %1 bytes in less than 1 ms").arg(m_sent);
    return QStringLiteral("Sent %1 bytes in %2 s, %3 kB/s").arg(m_sent).arg(secondsText(ms), rateText(m_sent, ms));
}

QString TransferMeter::rateText(qint64 bytes, qint64 ms)
{
    // Bytes per millisecond equals kB/s of 1000 bytes. For example, 2970 bytes in 1000 ms gives
    // "2.97".
    return QString::number(ms > 0 ? double(bytes) / double(ms) : 0.0, 'f', 2);
}

QString TransferMeter::durationText(qint64 seconds, const QString &secondsPattern, const QString &minutesPattern)
{
    if (seconds < 60)
        return secondsPattern.arg(seconds);
    // 185 seconds gives 3 and 5, and the 5 is padded to "05".
    return minutesPattern.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TransferMeter::secondsText(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 1);
}
