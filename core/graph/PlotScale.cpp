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

PlotScale PlotScale::choose(const LogChannel &channel, int plotHeight, std::optional<Samples> samples, bool fit)
{
    const int labelPixels = channel.verticalStep * channel.verticalLabelStep;
    const int usableHeight = qMax(1, plotHeight - kHeadroom);
    const bool scalesToData = channel.kind != LogChannel::Byte && samples && samples->highest > 0;
    if (fit && scalesToData)
        return fitted(channel, usableHeight, *samples);
    qint64 rawPerLabel = channel.labelRaw;
    const bool ownScaleHolds =
        !samples || qint64(samples->highest) * labelPixels <= qint64(plotHeight) * rawPerLabel;
    if (!ownScaleHolds || scalesToData) {
        // The fewest raw units between two labels that still put the highest
        // sample the headroom under the top edge.
        const qint64 least = (qint64(samples->highest) * labelPixels + usableHeight - 1) / usableHeight;
        rawPerLabel = roundStepAtLeast(least);
    }
    return PlotScale(rawPerLabel, labelPixels, channel.labelUnitRaw);
}

PlotScale PlotScale::fitted(const LogChannel &channel, int usableHeight, const Samples &samples)
{
    const int labelPixels = channel.verticalStep * channel.verticalLabelStep;
    // The lowest sample keeps the same room over the bottom edge as the
    // highest under the top. A flat run still gets labels a tenth of a unit
    // apart, not hundredths that would make noise of nothing.
    const int spreadHeight = qMax(1, usableHeight - kHeadroom);
    const qint64 spread = qint64(samples.highest - samples.lowest) * labelPixels;
    qint64 rawPerLabel =
        roundStepAtLeast(qMax<qint64>(channel.labelUnitRaw / 10, (spread + spreadHeight - 1) / spreadHeight));
    // The bottom edge lies on a whole number of steps, so the labels are
    // round; where that leaves the highest sample too high, the next step.
    for (;; rawPerLabel = roundStepAtLeast(rawPerLabel + 1)) {
        const qint64 footroom = (qint64(kHeadroom) * rawPerLabel + labelPixels - 1) / labelPixels;
        const qint64 base = qMax<qint64>(0, samples.lowest - footroom) / rawPerLabel * rawPerLabel;
        if ((samples.highest - base) * labelPixels <= qint64(usableHeight) * rawPerLabel)
            return PlotScale(rawPerLabel, labelPixels, channel.labelUnitRaw, base);
    }
}

PlotScale::PlotScale(qint64 rawPerLabel, int labelPixels, int labelUnitRaw, qint64 base)
    : m_rawPerLabel(rawPerLabel)
    , m_labelPixels(labelPixels)
    , m_labelUnitRaw(labelUnitRaw)
    , m_base(base)
{
}

int PlotScale::sampleY(int bottom, int sample) const
{
    // Worked in whole numbers and cut toward zero, as the plots always were:
    // on their own scales a sample stands level with the label of its value.
    return int((qint64(bottom) * m_rawPerLabel - (sample - m_base) * m_labelPixels) / m_rawPerLabel);
}

QString PlotScale::labelText(int k) const
{
    return decimalText(m_base + qint64(k) * m_rawPerLabel, m_labelUnitRaw);
}
