#pragma once

#include "core/graph/GraphView.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

// The time labels under a plot: seconds since the log's first sample, worked
// out from its record interval, under every so many samples. They stand at
// least 20 samples apart, further when their texts would otherwise run into
// each other, so every label is a whole number of seconds.
class TimeAxis
{
public:
    using TextWidth = std::function<int(const QString &)>;

    // Samples from one label to the next, in the order they are tried.
    static constexpr std::array<int, 5> kSpacings{20, 40, 100, 200, 400};
    // Least pixels between the texts of two labels, so that each reads as a number of its own.
    static constexpr int kGap = 8;

    struct Label
    {
        int sample;
        QString text;
        int x; // left edge of the text, in pixels from the plot's left edge
    };

    // Labels of the samples the view shows, each centred under its sample and
    // ending at rightLimit at the latest. With no record interval only the
    // first sample's time is known.
    static QVector<Label> labels(const GraphView &view, std::optional<qint32> intervalMs, int rightLimit,
                                 const TextWidth &width);
    // Seconds at a sample: "12.3".
    static QString secondsText(int sample, qint32 intervalMs);
};
