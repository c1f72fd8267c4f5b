#include "core/graph/PlotScale.h"

#include <array>

namespace {
// Tenths of the round steps between two powers of ten.
constexpr std::array<qint64, 9> kRoundTenths{10, 15, 20, 25, 30, 40, 50, 60, 80};

QString decimalText(qint64 raw, int unitRaw)
{
    QString text = QString::number(raw / unitRaw);
    if (const qint64 rest = raw % unitRaw) {
        // Units of a hundredth at most: volts and thousands of rpm.
        QString fraction = QString::number(rest * 100 / unitRaw).rightJustified(2, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLatin1Char('.') + fraction;
    }
    return text;
}
}

qint64 PlotScale::roundStepAtLeast(qint64 least)
{
    for (qint64 power = 1;; power *= 10) {
        for (qint64 tenths : kRoundTenths) {
            if ((tenths * power) % 10 == 0 && tenths * power / 10 >= least)
                return tenths * power / 10;
        }
    }
}

PlotScale PlotScale::choose(const LogChannel &channel, int plotHeight, std::optional<int> highest)
{
    const int labelPixels = channel.verticalStep * channel.verticalLabelStep;
    qint64 rawPerLabel = channel.labelRaw;
    const bool ownScaleHolds = !highest || qint64(*highest) * labelPixels <= qint64(plotHeight) * rawPerLabel;
    const bool scalesToData = channel.kind != LogChannel::Byte && highest && *highest > 0;
    if (!ownScaleHolds || scalesToData) {
        // The fewest raw units between two labels that still put the highest
        // sample at or under the top edge.
        const qint64 least = (qint64(*highest) * labelPixels + plotHeight - 1) / qMax(1, plotHeight);
        rawPerLabel = roundStepAtLeast(least);
    }
    return PlotScale(rawPerLabel, labelPixels, channel.labelUnitRaw);
}

PlotScale::PlotScale(qint64 rawPerLabel, int labelPixels, int labelUnitRaw)
    : m_rawPerLabel(rawPerLabel)
    , m_labelPixels(labelPixels)
    , m_labelUnitRaw(labelUnitRaw)
{
}

int PlotScale::sampleY(int bottom, int sample) const
{
    // Worked in whole numbers and cut toward zero, as the plots always were:
    // on their own scales a sample stands level with the label of its value.
    return int((qint64(bottom) * m_rawPerLabel - qint64(sample) * m_labelPixels) / m_rawPerLabel);
}

QString PlotScale::labelText(int k) const
{
    return decimalText(qint64(k) * m_rawPerLabel, m_labelUnitRaw);
}
