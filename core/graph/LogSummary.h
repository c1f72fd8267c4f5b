#pragma once

#include "core/graph/LogChannel.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

class LogSlot;

// A loaded log at a glance: its settings and the range of each channel in
// the channel's own units.
struct LogSummary
{
    struct Range
    {
        int count = 0; // samples the file holds
        double min = 0;
        double max = 0;
        double mean = 0;
    };

    static LogSummary of(const LogSlot &log);
    // The range of raw samples in the unit that scale turns them into.
    static Range rangeOf(const QVector<int> &samples, double scale);

    quint8 intervalCode = 0;
    quint8 displayCode = 0;
    // Settings stay empty when the header's code is one the ESC never writes.
    std::optional<qint32> recordIntervalMs;
    std::optional<qint32> displayTime;
    std::optional<qint32> horizontalStep;
    std::array<Range, LogChannel::kRowCount> channels;

    QJsonObject toJson() const;
    QString toText() const;
    // The channels of a log cut short that hold fewer than 512 samples, with
    // their counts; empty for a whole log.
    QString cutShortText() const;
};
