/*
 * Works out every label, grid line and curve point of one plot, and the cursor readout, from a
 * Setup without painting anything. build first finds the lowest and highest sample across all
 * traces and lets PlotScale pick the vertical scale from them. It then adds the labels, the grid
 * when enabled, and one curve per trace in trace order. readout is computed on its own for a
 * single sample. The Look carried in the Setup measures every text and picks the shade each colour
 * takes on the background.
 */
#include "core/graph/PlotGeometry.h"

#include "core/common/Contrast.h"
#include "core/graph/LogSummary.h"
#include "core/graph/PlotScale.h"

#include <algorithm>

namespace {
using Setup = PlotGeometry::Setup;

// Pixels between the parts of the readout.
constexpr int kReadoutGap = 12;

quint32 onWindow(quint32 colour, const Setup &setup)
{
    return setup.look.onBackground(colour);
}

// The range spans all traces together so that both logs share one scale; it stays empty when no
// trace has a sample, and PlotScale::choose receives it that way.
std::optional<PlotScale::Samples> rangeOf(const QVector<PlotGeometry::Trace> &traces)
{
    std::optional<PlotScale::Samples> range;
    for (const PlotGeometry::Trace &trace : traces) {
        for (int sample : trace.samples) {
            if (!range)
                range = PlotScale::Samples{sample, sample};
            range->lowest = qMin(range->lowest, sample);
            range->highest = qMax(range->highest, sample);
        }
    }
    return range;
}

void addTimeLabels(PlotGeometry &plot, const Setup &setup)
{
    const PlotGeometry::Area &a = setup.area;
    // The labels end 4 pixels before "T(sec)", which stands beside the last of them.
    const int rightLimit = a.width() + 1;
    for (const TimeAxis::Label &label :
         TimeAxis::labels(setup.view, setup.recordIntervalMs, rightLimit, setup.look.textWidth())) {
        plot.labels.append({label.text, {a.left + label.x, a.bottom + 2}, onWindow(PlotGeometry::kLabelColour, setup)});
    }
}

void addVerticalLabels(PlotGeometry &plot, const Setup &setup, const PlotScale &scale)
{
    const PlotGeometry::Area &a = setup.area;
    // A fitted scale that starts above 0 labels its bottom edge too.
    for (int k = scale.base() ? 0 : 1; k <= plot.rows / setup.channel->verticalLabelStep; ++k) {
        const QString text = scale.labelText(k);
        // Two digits end 3 pixels short of the plot; longer labels end there too.
        const int x = qMin(a.left - 15, a.left - 3 - setup.look.widthOf(text));
        plot.labels.append(
            {text, {x, a.bottom - scale.labelPixels() * k - 6}, onWindow(PlotGeometry::kLabelColour, setup)});
    }
}

QString statisticsText(const PlotGeometry::Trace &trace, const LogChannel &channel)
{
    const QString log = QStringLiteral("log %1: ").arg(trace.log);
    if (trace.samples.isEmpty())
        return log + QStringLiteral("no samples");
    // A log cut short says so, lest its curve's end be taken for the run's.
    const QString count = trace.samples.size() < LogChannel::kSamples
        ? QStringLiteral("%1 of %2 samples, ").arg(trace.samples.size()).arg(LogChannel::kSamples)
        : QString();
    const LogSummary::Range range = LogSummary::rangeOf(trace.samples, channel.unitScale);
    // Byte channels show their mean with one decimal; all other channels show a whole number.
    const int meanDecimals = channel.kind == LogChannel::Byte ? 1 : 0;
    return log + count + QStringLiteral("min %1, max %2, mean %3")
                     .arg(QString::number(range.min, 'f', channel.decimals()),
                          QString::number(range.max, 'f', channel.decimals()),
                          channel.valueText(range.mean, meanDecimals));
}

void addStatistics(PlotGeometry &plot, const Setup &setup)
{
    const PlotGeometry::Area &a = setup.area;
    for (int i = 0; i < setup.traces.size(); ++i) {
        const PlotGeometry::Trace &trace = setup.traces[i];
        const QString text = statisticsText(trace, *setup.channel);
        // Each statistics line is right-aligned to the plot's right edge, with one line per trace
        // below the plot in trace order.
        const QPoint topLeft(a.right - setup.look.widthOf(text),
                             a.bottom + PlotGeometry::kStatisticsTop + PlotGeometry::kStatisticsLine * i);
        plot.labels.append({text, topLeft, onWindow(trace.colour, setup)});
    }
}

void addLabels(PlotGeometry &plot, const Setup &setup, const PlotScale &scale)
{
    const PlotGeometry::Area &a = setup.area;
    const quint32 title = onWindow(PlotGeometry::kTitleColour, setup);
    const quint32 label = onWindow(PlotGeometry::kLabelColour, setup);
    // The bottom "0" is drawn only when the scale starts at 0; otherwise addVerticalLabels labels
    // the bottom edge itself.
    if (scale.base() == 0)
        plot.labels.append({QStringLiteral("0"), {a.left - 10, a.bottom - 10}, label});
    addTimeLabels(plot, setup);
    plot.labels.append({QStringLiteral("T(sec)"), {a.right + 5, a.bottom}, title});
    addVerticalLabels(plot, setup, scale);
    plot.labels.append({setup.channel->titleText(), {a.left - 15, a.top - 20}, title});
    addStatistics(plot, setup);
}

// The fewest of count units between two grid lines, taken from spacings,
// that puts them at least kGridGap pixels apart; 0 when none does.
template <size_t N>
int gridSpacing(const std::array<int, N> &spacings, double pixelsPerUnit)
{
    // The spacings are ascending, so the first one that fits is the smallest. At 2 px a sample, 1
    // and 2 give 2 and 4 pixels, while 4 gives 8, which meets kGridGap.
    for (int spacing : spacings) {
        if (spacing * pixelsPerUnit >= PlotGeometry::kGridGap)
            return spacing;
    }
    return 0;
}

void addVerticalGridLines(PlotGeometry &plot, const Setup &setup)
{
    // Lines on every so many samples, counted from the log's first, so that
    // they stay on their samples while the view pans and meet the time
    // labels, which stand on multiples of 20.
    static constexpr std::array<int, 10> kSampleSpacings{1, 2, 4, 5, 10, 20, 40, 100, 200, 400};
    const GraphView &view = setup.view;
    // A fitted view spreads kSamples samples across the plot width; otherwise each sample takes
    // step pixels.
    const double pixelsPerSample = view.isFitted() ? double(view.plotWidth()) / GraphView::kSamples : view.step();
    const int spacing = gridSpacing(kSampleSpacings, pixelsPerSample);
    if (spacing == 0)
        return;
    const PlotGeometry::Area &a = setup.area;
    // A fitted view runs grid lines to the end of the log; otherwise they stop after firstSample
    // plus the number of columns.
    const int end = view.isFitted() ? GraphView::kSamples : view.firstSample() + plot.columns;
    // Starts at the first multiple of spacing after firstSample. With firstSample 37 and spacing
    // 10 the first line is at 40, but with firstSample 40 it is at 50, so no line is drawn on the
    // left edge.
    for (int k = (view.firstSample() / spacing + 1) * spacing; k < end; k += spacing) {
        const int x = a.left + view.xOf(k);
        // Not over the sunken edge's two pixels on the right.
        if (x >= a.right - 2)
            break;
        plot.gridLines.append(QLine(x, a.top + 2, x, a.bottom - 2));
    }
}

void addHorizontalGridLines(PlotGeometry &plot, const Setup &setup)
{
    // Throttle and temperature rows are 12 pixels high and each gets a line;
    // voltage and speed rows are 3, and every 5th does, half a label's rows.
    static constexpr std::array<int, 4> kRowSpacings{1, 2, 5, 10};
    const LogChannel &channel = *setup.channel;
    const int spacing = gridSpacing(kRowSpacings, channel.verticalStep);
    if (spacing == 0)
        return;
    const PlotGeometry::Area &a = setup.area;
    // Starts at one spacing and stops before rows, so no grid line is drawn on the top or bottom
    // edge.
    for (int j = spacing; j < plot.rows; j += spacing) {
        const int y = a.top + channel.verticalStep * j;
        plot.gridLines.append(QLine(a.left + 2, y, a.right - 2, y));
    }
}

void addCurve(PlotGeometry &plot, const Setup &setup, const PlotScale &scale, const PlotGeometry::Trace &trace)
{
    const GraphView &view = setup.view;
    // end is clipped to the trace's length so a short log's curve stops at its last sample. The
    // curve is appended even when empty, which keeps curves in step with traces.
    const int end = std::min(view.firstSample() + view.shownCount(), int(trace.samples.size()));
    PlotGeometry::Curve curve{{}, trace.colour};
    curve.points.reserve(qMax(0, end - view.firstSample()));
    for (int k = view.firstSample(); k < end; ++k)
        curve.points.append(QPoint(setup.area.left + view.xOf(k), scale.sampleY(setup.area.bottom, trace.samples[k])));
    plot.curves.append(curve);
}

QString readoutTime(int sample, const std::optional<qint32> &intervalMs)
{
    // Without a known interval, the sample number stands in for the time.
    if (!intervalMs)
        return QStringLiteral("sample %1").arg(sample);
    return TimeAxis::secondsText(sample, *intervalMs) + QStringLiteral(" s");
}

QString readoutValue(const PlotGeometry::Trace &trace, int sample, const LogChannel &channel)
{
    const QString log = QStringLiteral("log %1: ").arg(trace.log);
    // A sample past the end of a short trace reads "no sample" instead of indexing out of range.
    if (sample >= trace.samples.size())
        return log + QStringLiteral("no sample");
    return log + channel.valueText(trace.samples[sample] * channel.unitScale);
}
}

PlotGeometry::Look::Look(quint32 background, TimeAxis::TextWidth textWidth)
    : m_background(background)
    , m_textWidth(std::move(textWidth))
    , m_shades{{{kLabelColour, Contrast::readable(kLabelColour, background)},
                {kTitleColour, Contrast::readable(kTitleColour, background)},
                {kLog2Colour, Contrast::readable(kLog2Colour, background)}}}
{
}

quint32 PlotGeometry::Look::onBackground(quint32 colour) const
{
    for (const auto &[plain, shade] : m_shades) {
        if (plain == colour)
            return shade;
    }
    return Contrast::readable(colour, m_background);
}

PlotGeometry PlotGeometry::build(const Setup &setup)
{
    PlotGeometry plot;
    plot.area = setup.area;
    plot.columns = setup.view.columns();
    // Integer division: a partial row at the top of the plot is not counted.
    plot.rows = setup.area.height() / setup.channel->verticalStep;
    const PlotScale scale =
        PlotScale::choose(*setup.channel, setup.area.height(), rangeOf(setup.traces), setup.view.isFitted());
    addLabels(plot, setup, scale);
    if (setup.grid) {
        addVerticalGridLines(plot, setup);
        addHorizontalGridLines(plot, setup);
    }
    for (const Trace &trace : setup.traces)
        addCurve(plot, setup, scale, trace);
    return plot;
}

PlotGeometry::Readout PlotGeometry::readout(const Setup &setup, int sample)
{
    const Area &a = setup.area;
    Readout readout;
    const int x = a.left + setup.view.xOf(sample);
    readout.line = QLine(x, a.top + 2, x, a.bottom - 2);

    // The time comes first, followed by one value per trace in trace order.
    QVector<Label> parts{{readoutTime(sample, setup.recordIntervalMs), {}, onWindow(kLabelColour, setup)}};
    for (const Trace &trace : setup.traces)
        parts.append({readoutValue(trace, sample, *setup.channel), {}, onWindow(trace.colour, setup)});
    // The first pass walks left from a.right by each width plus the gap, so after the second pass
    // the last text ends exactly at a.right.
    int left = a.right + kReadoutGap;
    for (const Label &part : parts)
        left -= setup.look.widthOf(part.text) + kReadoutGap;
    for (Label &part : parts) {
        part.topLeft = QPoint(left, a.top - 20);
        left += setup.look.widthOf(part.text) + kReadoutGap;
    }
    readout.labels = parts;
    return readout;
}

bool PlotGeometry::operator==(const PlotGeometry &other) const
{
    // Area has no operator== of its own, so its four edges are compared one by one.
    return area.left == other.area.left && area.top == other.area.top && area.right == other.area.right
        && area.bottom == other.area.bottom && columns == other.columns && rows == other.rows
        && labels == other.labels && gridLines == other.gridLines && curves == other.curves;
}
