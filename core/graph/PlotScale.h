#pragma once

#include "core/graph/LogChannel.h"

#include <QString>

#include <optional>

// How a plot's height holds a channel's raw samples. The labels stand as many
// pixels apart as the channel's plot has always put them; what changes is
// how many raw units lie between two of them, and for a fitted plot the
// value at the bottom edge. Temperatures and throttle keep their own scale
// while their highest sample fits under the top edge and otherwise take the
// next round step that holds it; voltage and motor speed take the round step
// that holds their highest sample from the start. A scale that grows leaves
// headroom above the highest sample. Fitted, voltage and motor speed fill
// the height from a round value under their lowest sample.
class PlotScale
{
public:
    // Pixels a grown scale leaves clear between the highest sample and the
    // top edge: the edge's two and four of the plot.
    static constexpr int kHeadroom = 6;

    struct Samples
    {
        int lowest;
        int highest;
    };

    // Round numbers of raw units between two labels: 1, 1.5, 2, 2.5, 3, 4,
    // 5, 6 and 8 times a power of ten, whole numbers only.
    static qint64 roundStepAtLeast(qint64 least);

    // samples: the lowest and highest raw sample the plot shows, none when
    // it shows none. fit: whether a voltage or speed plot fits them.
    static PlotScale choose(const LogChannel &channel, int plotHeight, std::optional<Samples> samples,
                            bool fit = false);

    qint64 rawPerLabel() const { return m_rawPerLabel; }
    int labelPixels() const { return m_labelPixels; }
    // The raw value at the bottom edge: 0 unless fitted.
    qint64 base() const { return m_base; }
    // Plot y of a raw sample, for a plot whose bottom edge is at bottom.
    int sampleY(int bottom, int sample) const;
    // Label k counted up from the bottom edge, in the unit the title names.
    QString labelText(int k) const;

private:
    PlotScale(qint64 rawPerLabel, int labelPixels, int labelUnitRaw, qint64 base = 0);
    static PlotScale fitted(const LogChannel &channel, int usableHeight, const Samples &samples);

    qint64 m_rawPerLabel;
    int m_labelPixels;
    int m_labelUnitRaw;
    qint64 m_base;
};
