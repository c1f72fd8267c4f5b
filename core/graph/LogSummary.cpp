/*
 * Turns a loaded log slot into a summary of its header settings and the range of each channel,
 * then writes that summary out as JSON or as aligned text. `of` fills every field from the slot,
 * and toJson, toText and cutShortText only read those fields. The settings come from the slot's
 * current header codes looked up again in LogHeader, not from the settings the slot keeps. So a
 * log with an unknown code shows that setting as missing rather than the value carried over from
 * the log before it.
 */
#include "core/graph/LogSummary.h"

#include "core/graph/LogHeader.h"
#include "core/graph/LogSlot.h"

#include <QJsonValue>
#include <QStringList>

namespace {
// An unknown setting becomes JSON null rather than a missing key, so the same three keys always
// appear.
QJsonValue jsonOf(const std::optional<qint32> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// The raw code is shown beside "unknown", so a code outside the table can still be read off; for
// example, code 9 gives "unknown (header code 9)".
QString textOf(const std::optional<qint32> &value, quint8 code, const char *unit)
{
    if (!value)
        return QStringLiteral("unknown (header code %1)").arg(code);
    return QString::number(*value) + QLatin1String(unit);
}

// Each column is ten characters wide; an empty channel prints three dashes so its row still lines
// up under the Min, Max and Mean headings.
QString rangeText(const LogSummary::Range &range, const LogChannel &channel)
{
    if (range.count == 0)
        return QStringLiteral("%1 %2 %3").arg(QLatin1String("-"), 10).arg(QLatin1String("-"), 10).arg(QLatin1String("-"), 10);
    // Min and max keep the channel's own decimals, while the mean always shows two.
    return QStringLiteral("%1 %2 %3")
        .arg(range.min, 10, 'f', channel.decimals())
        .arg(range.max, 10, 'f', channel.decimals())
        .arg(range.mean, 10, 'f', 2);
}
}

QString LogSummary::cutShortText() const
{
    QStringList fewer;
    // Rows are numbered from 1 but the channels array is indexed from 0, hence row - 1.
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        const int count = channels[row - 1].count;
        // A channel holding 300 samples adds "<key> 300"; the list is then joined and ends with
        // "of <kSamples> samples".
        if (count < LogChannel::kSamples)
            fewer << QStringLiteral("%1 %2").arg(QLatin1String(LogChannel::row(row).key)).arg(count);
    }
    if (fewer.isEmpty())
        return QString();
    return QStringLiteral("%1 of %2 samples").arg(fewer.join(QLatin1String(", "))).arg(LogChannel::kSamples);
}

LogSummary::Range LogSummary::rangeOf(const QVector<int> &samples, double scale)
{
    Range range;
    // The count is set before the empty check, so an empty channel reports 0 with min, max and
    // mean left at 0; toJson and rangeText decide by count, not by those values.
    range.count = samples.size();
    if (samples.isEmpty())
        return range;
    int low = samples.first();
    int high = low;
    // The sum is 64-bit so that adding many large samples cannot overflow an int before the
    // division.
    qint64 sum = 0;
    for (int sample : samples) {
        low = qMin(low, sample);
        high = qMax(high, sample);
        sum += sample;
    }
    // Scale is applied after the extremes are found in raw units; for samples {3, 7, 5} at scale
    // 0.1 this gives min 0.3, max 0.7 and mean 15 / 3 × 0.1 = 0.5.
    range.min = low * scale;
    range.max = high * scale;
    range.mean = double(sum) / samples.size() * scale;
    return range;
}

LogSummary LogSummary::of(const LogSlot &log)
{
    LogSummary summary;
    summary.intervalCode = log.intervalCode();
    summary.displayCode = log.displayCode();
    // Looked up from the code rather than taken from log.recordIntervalMs(), which holds the last
    // known setting even when this header's code is unknown.
    summary.recordIntervalMs = LogHeader::recordIntervalMs(log.intervalCode());
    // Display time and horizontal step come from the same table entry, so they are either both set
    // or both empty.
    if (const auto display = LogHeader::displayTime(log.displayCode())) {
        summary.displayTime = display->value;
        summary.horizontalStep = display->horizontalStep;
    }
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        const LogChannel &channel = LogChannel::row(row);
        summary.channels[row - 1] = rangeOf(log.samples(channel), channel.unitScale);
    }
    return summary;
}

QJsonObject LogSummary::toJson() const
{
    QJsonObject channelObjects;
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        const Range &range = channels[row - 1];
        // For an empty channel min, max and mean become null, while "samples" still reports 0.
        const auto field = [&range](double value) {
            return range.count ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
        };
        channelObjects.insert(QLatin1String(LogChannel::row(row).key),
                              QJsonObject{{QStringLiteral("samples"), range.count},
                                          {QStringLiteral("min"), field(range.min)},
                                          {QStringLiteral("max"), field(range.max)},
                                          {QStringLiteral("mean"), field(range.mean)}});
    }
    return QJsonObject{{QStringLiteral("record_interval_ms"), jsonOf(recordIntervalMs)},
                       {QStringLiteral("display_time"), jsonOf(displayTime)},
                       {QStringLiteral("horizontal_step"), jsonOf(horizontalStep)},
                       {QStringLiteral("channels"), channelObjects}};
}

QString LogSummary::toText() const
{
    QString text;
    text += QStringLiteral("Record interval:  %1\n").arg(textOf(recordIntervalMs, intervalCode, " ms"));
    text += QStringLiteral("Display time:     %1\n").arg(textOf(displayTime, displayCode, ""));
    // The horizontal step comes from the display time table, so when it is unknown the display
    // code is the one reported.
    text += QStringLiteral("Horizontal step:  %1\n").arg(textOf(horizontalStep, displayCode, " px"));
    // The "Cut short" line appears only when at least one channel holds fewer samples than a whole
    // log.
    if (const QString shortOnes = cutShortText(); !shortOnes.isEmpty())
        text += QStringLiteral("Cut short:        %1\n").arg(shortOnes);
    text += QLatin1Char('\n');
    // A width of -13 left-aligns the channel names; the other columns are right-aligned to match
    // the rows below.
    text += QStringLiteral("%1 %2 %3 %4 %5\n")
                .arg(QLatin1String("Channel"), -13)
                .arg(QLatin1String("Samples"), 7)
                .arg(QLatin1String("Min"), 10)
                .arg(QLatin1String("Max"), 10)
                .arg(QLatin1String("Mean"), 10);
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        const LogChannel &channel = LogChannel::row(row);
        const Range &range = channels[row - 1];
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(QLatin1String(channel.key), -13)
                    .arg(range.count, 7)
                    .arg(rangeText(range, channel));
    }
    return text;
}
