#include "core/graph/PlotGeometry.h"

#include <algorithm>

namespace {
using Setup = PlotGeometry::Setup;

void addLabels(PlotGeometry &plot, const Setup &setup)
{
    const PlotGeometry::Area &a = setup.area;
    const LogChannel &channel = *setup.channel;
    plot.labels.append({QStringLiteral("0"), {a.left - 10, a.bottom - 10}, PlotGeometry::kLabelColour});

    // Label n stands under sample 20·n, whatever the record interval.
    for (int i = 0; i <= plot.columns / setup.timeLabelStep; ++i) {
        const int x = a.left + setup.horizontalStep * setup.timeLabelStep * i - (i < 5 ? 3 : 6);
        plot.labels.append(
            {QString::number(setup.firstTimeLabel + i), {x, a.bottom + 2}, PlotGeometry::kLabelColour});
    }
    plot.labels.append({QStringLiteral("T(sec)"), {a.right + 5, a.bottom}, PlotGeometry::kTitleColour});

    const int labelSpacing = channel.verticalStep * channel.verticalLabelStep;
    for (int k = 1; k <= plot.rows / channel.verticalLabelStep; ++k) {
        plot.labels.append({QString::number(channel.verticalLabelValue(k)),
                            {a.left - 15, a.bottom - labelSpacing * k - 6}, PlotGeometry::kLabelColour});
    }
    plot.labels.append({channel.titleText(), {a.left - 15, a.top - 20}, PlotGeometry::kTitleColour});
}

void addGrid(PlotGeometry &plot, const Setup &setup)
{
    const PlotGeometry::Area &a = setup.area;
    for (int i = 1; i < plot.columns; ++i) {
        const int x = a.left + setup.horizontalStep * i;
        plot.gridLines.append(QLine(x, a.top + 2, x, a.bottom - 2));
    }
    for (int j = 1; j < plot.rows; ++j) {
        const int y = a.top + setup.channel->verticalStep * j;
        plot.gridLines.append(QLine(a.left + 2, y, a.right - 2, y));
    }
}

void addCurve(PlotGeometry &plot, const Setup &setup, const PlotGeometry::Trace &trace)
{
    const int count = std::min({plot.columns, int(trace.samples.size()), PlotGeometry::kMaxPoints});
    PlotGeometry::Curve curve{{}, trace.colour};
    curve.points.reserve(count);
    for (int i = 0; i < count; ++i) {
        curve.points.append(QPoint(setup.area.left + i * setup.horizontalStep,
                                   setup.channel->sampleY(setup.area.bottom, trace.samples[i])));
    }
    plot.curves.append(curve);
}
}

PlotGeometry PlotGeometry::build(const Setup &setup)
{
    PlotGeometry plot;
    plot.area = setup.area;
    plot.columns = (setup.area.right - setup.area.left) / setup.horizontalStep;
    plot.rows = (setup.area.bottom - setup.area.top) / setup.channel->verticalStep;
    addLabels(plot, setup);
    if (setup.grid)
        addGrid(plot, setup);
    for (const Trace &trace : setup.traces)
        addCurve(plot, setup, trace);
    return plot;
}
