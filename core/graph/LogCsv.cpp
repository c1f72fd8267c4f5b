/*
 * Builds CSV text from one loaded slot. A header row names each channel by its key, then 512 rows
 * each carry a sample's time and every channel's sample scaled into its key's unit, with an empty
 * cell where a channel has no sample.
 */
#include "core/graph/LogCsv.h"

#include "core/graph/LogChannel.h"
#include "core/graph/LogHeader.h"
#include "core/graph/LogSlot.h"
#include "core/graph/TimeAxis.h"

#include <array>

namespace {
QByteArray valueText(const QVector<int> &samples, int k, const LogChannel &channel)
{
    // A file that ends early leaves the cells of the samples it lacks empty,
    // so that every row keeps its time.
    if (k >= samples.size())
        return QByteArray();
    // Scales below 1 keep two decimals, so raw voltage 1234 gives "12.34"; other values are
    // truncated, so raw speed 345 gives 3450.
    if (channel.decimals() > 0)
        return QByteArray::number(samples[k] * channel.unitScale, 'f', channel.decimals());
    return QByteArray::number(qint64(samples[k] * channel.unitScale));
}

QByteArray timeText(int k, const std::optional<qint32> &intervalMs)
{
    // An interval code the header table does not know leaves the time cells empty, but every row
    // is still written.
    if (!intervalMs)
        return QByteArray();
    return TimeAxis::secondsText(k, *intervalMs).toLatin1();
}
}

QByteArray LogCsv::of(const LogSlot &log)
{
    std::array<QVector<int>, LogChannel::kRowCount> samples;
    QByteArray csv = "time_s";
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        samples[row - 1] = log.samples(LogChannel::row(row));
        csv += ',';
        csv += LogChannel::row(row).key;
    }
    csv += '\n';
    const auto intervalMs = LogHeader::recordIntervalMs(log.intervalCode());
    for (int k = 0; k < LogChannel::kSamples; ++k) {
        csv += timeText(k, intervalMs);
        for (int row = 1; row <= LogChannel::kRowCount; ++row) {
            csv += ',';
            csv += valueText(samples[row - 1], k, LogChannel::row(row));
        }
        csv += '\n';
    }
    return csv;
}
