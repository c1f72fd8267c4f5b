/*
 * Builds the drawing of one plot from a Setup. The area is split into columns of horizontalStep
 * and rows of the channel's verticalStep, and then the axis labels, the optional grid and one
 * curve per trace are computed, in that order. The add functions all read columns and rows, so
 * build sets those first.
 */
#include "graph/PlotGeometry.h"

#include <algorithm>

PlotGeometry PlotGeometry::build(const Setup &setup)
{
    PlotGeometry plot;
    plot.area = setup.area;
    // Integer division drops a partial column: an area 305 pixels wide at step 10 gives 30
    // columns.
    plot.columns = (setup.area.right - setup.area.left) / setup.horizontalStep;
    plot.rows = (setup.area.bottom - setup.area.top) / setup.channel->verticalStep;
    plot.addLabels(setup);
    if (setup.grid)
        plot.addGrid(setup);
    for (const Trace &trace : setup.traces)
        plot.addCurve(setup, trace);
    return plot;
}

void PlotGeometry::addLabels(const Setup &setup)
{
    const Area &a = setup.area;
    const LogChannel &channel = *setup.channel;
    labels.append({QStringLiteral("0"), {a.left - 10, a.bottom - 10}, kLabelColour});

    // Label n stands under sample 20·n, whatever the record interval.
    for (int i = 0; i <= columns / setup.timeLabelStep; ++i) {
        // The first five labels are shifted 3 pixels left and later ones 6; with step 5 and
        // timeLabelStep 20, label 2 sits at left + 200 − 3.
        const int x = a.left + setup.horizontalStep * setup.timeLabelStep * i - (i < 5 ? 3 : 6);
        labels.append({QString::number(setup.firstTimeLabel + i), {x, a.bottom + 2}, kLabelColour});
    }
    labels.append({QStringLiteral("T(sec)"), {a.right + 5, a.bottom}, kTitleColour});

    const int labelSpacing = channel.verticalStep * channel.verticalLabelStep;
    // A value label goes every verticalLabelStep rows, counted up from the bottom; 20 rows at step
    // 5 give labels k = 1 to 4.
    for (int k = 1; k <= rows / channel.verticalLabelStep; ++k) {
        labels.append({QString::number(channel.verticalLabelValue(k)),
                       {a.left - 15, a.bottom - labelSpacing * k - 6}, kLabelColour});
    }
    labels.append({channel.titleText(), {a.left - 15, a.top - 20}, kTitleColour});
}

void PlotGeometry::addGrid(const Setup &setup)
{
    const Area &a = setup.area;
    // Lines run from 1 to columns − 1, so the area's own edges get none, and the 2-pixel insets
    // keep them off the border.
    for (int i = 1; i < columns; ++i) {
        const int x = a.left + setup.horizontalStep * i;
        gridLines.append(QLine(x, a.top + 2, x, a.bottom - 2));
    }
    for (int j = 1; j < rows; ++j) {
        const int y = a.top + setup.channel->verticalStep * j;
        gridLines.append(QLine(a.left + 2, y, a.right - 2, y));
    }
}

void PlotGeometry::addCurve(const Setup &setup, const Trace &trace)
{
    // A curve has at most one point per column, and never more points than kMaxPoints or the
    // trace's sample count.
    const int count = std::min({columns, int(trace.samples.size()), kMaxPoints});
    Curve curve{{}, trace.colour};
    curve.points.reserve(count);
    for (int i = 0; i < count; ++i) {
        curve.points.append(QPoint(setup.area.left + i * setup.horizontalStep,
                                   setup.channel->sampleY(setup.area.bottom, trace.samples[i])));
    }
    curves.append(curve);
}
