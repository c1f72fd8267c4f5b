#pragma once

#include "core/graph/PlotGeometry.h"

#include <QVector>

class GraphModel;

// The line over an exported image of the plots that says what it shows: the
// file of each log drawn, in its curve's colour, and the stretch of the logs
// in view ("samples 0 to 221 at 2 px a sample, 0 to 44.2 s" or "whole log").
// The plots name their channels themselves.
class PlotCaption
{
public:
    // Where the line starts: left of the plot titles, above the buttons.
    static constexpr int kLeft = 24;
    static constexpr int kTop = 4;
    // Widest a file name is set before its middle gives way to "…".
    static constexpr int kNameWidth = 300;
    static constexpr int kGap = 16;

    static QVector<PlotGeometry::Label> of(const GraphModel &model, const PlotGeometry::Look &look);
    // The view's part of the line.
    static QString viewText(const GraphView &view, std::optional<qint32> intervalMs);
    // text, or its start and end around "…", no wider than width.
    static QString elided(const QString &text, int width, const PlotGeometry::Look &look);
};
