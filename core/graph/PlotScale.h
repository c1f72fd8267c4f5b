#pragma once

#include "core/graph/LogChannel.h"

#include <QString>

#include <optional>

// How a plot's height holds a channel's raw samples. The labels stand as many
// pixels apart as the channel's plot has always put them; what changes is
// how many raw units lie between two of them. Temperatures and throttle keep
// their own scale while their highest sample fits under the top edge and
// otherwise take the next round step that holds it; voltage and motor speed
// take the round step that holds their highest sample from the start.
class PlotScale
{
public:
    // Round numbers of raw units between two labels: 1, 1.5, 2, 2.5, 3, 4,
    // 5, 6 and 8 times a power of ten, whole numbers only.
    static qint64 roundStepAtLeast(qint64 least);

    // highest: the highest raw sample the plot shows, none when it shows none.
    static PlotScale choose(const LogChannel &channel, int plotHeight, std::optional<int> highest);

    qint64 rawPerLabel() const { return m_rawPerLabel; }
    int labelPixels() const { return m_labelPixels; }
    // Plot y of a raw sample, for a plot whose bottom edge is at bottom.
    int sampleY(int bottom, int sample) const;
    // Label k counted up from the bottom edge, in the unit the title names.
    QString labelText(int k) const;

private:
    PlotScale(qint64 rawPerLabel, int labelPixels, int labelUnitRaw);

    qint64 m_rawPerLabel;
    int m_labelPixels;
    int m_labelUnitRaw;
};
