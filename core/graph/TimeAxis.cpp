/*
 * Builds the time labels under a plot. With a record interval it tries each spacing of kSpacings
 * in turn, lays labels on multiples of that spacing until one would pass rightLimit, and keeps the
 * first layout whose texts stand kGap apart. With no interval it gives only sample 0. Text widths
 * come from the caller.
 */
#include "core/graph/TimeAxis.h"

namespace {
TimeAxis::Label labelOf(const GraphView &view, int sample, const QString &text, const TimeAxis::TextWidth &width)
{
    return {sample, text, view.xOf(sample) - width(text) / 2};
}

QVector<TimeAxis::Label> spacedBy(int spacing, const GraphView &view, qint32 intervalMs, int rightLimit,
                                  const TimeAxis::TextWidth &width)
{
    QVector<TimeAxis::Label> labels;
    // Rounds the view's first sample up to a multiple of the spacing: first sample 45 at spacing
    // 20 gives (45 + 19) / 20 * 20 = 60.
    const int first = (view.firstSample() + spacing - 1) / spacing * spacing;
    for (int sample = first; view.shows(sample); sample += spacing) {
        // Whole seconds, truncated: sample 60 at 100 ms is 6000 / 1000 = 6. The qint64 keeps the
        // product from overflowing.
        const QString text = QString::number(qint64(sample) * intervalMs / 1000);
        const TimeAxis::Label label = labelOf(view, sample, text, width);
        // Labels only move right, so the first one past rightLimit ends the row.
        if (label.x + width(text) > rightLimit)
            break;
        labels.append(label);
    }
    return labels;
}

bool clearOfEachOther(const QVector<TimeAxis::Label> &labels, const TimeAxis::TextWidth &width)
{
    for (int i = 1; i < labels.size(); ++i) {
        if (labels[i - 1].x + width(labels[i - 1].text) + TimeAxis::kGap > labels[i].x)
            return false;
    }
    return true;
}
}

QVector<TimeAxis::Label> TimeAxis::labels(const GraphView &view, std::optional<qint32> intervalMs, int rightLimit,
                                          const TextWidth &width)
{
    if (!intervalMs) {
        if (!view.shows(0))
            return {};
        return {labelOf(view, 0, QStringLiteral("0"), width)};
    }
    QVector<Label> labels;
    // If no spacing clears, the layout of the last spacing, 400, is kept as it is.
    for (int spacing : kSpacings) {
        labels = spacedBy(spacing, view, *intervalMs, rightLimit, width);
        if (clearOfEachOther(labels, width))
            break;
    }
    return labels;
}

QString TimeAxis::secondsText(int sample, qint32 intervalMs)
{
    // Twelve significant digits without trailing zeros: sample 125 at 100 ms gives 12.5.
    return QString::number(double(qint64(sample) * intervalMs) / 1000.0, 'g', 12);
}
