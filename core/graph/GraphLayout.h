#pragma once

#include "core/graph/PlotGeometry.h"

#include <QRect>
#include <QSize>

// Where the graph window's plots stand. The window was laid out in dialog
// units of its 8-point dialog font, whose base units are 6 × 13 pixels; each
// value is converted on its own and truncated.
class GraphLayout
{
public:
    static QSize clientSize();
    // The plot areas of the hidden group boxes 1020 (plot 1) and 1021 (plot 2).
    static QRect plotBox(int plot);
    static PlotGeometry::Area plotArea(int plot);
    static PlotGeometry::Area areaOf(const QRect &box);
    // The part of the window that the plots and their labels cover.
    static QSize plotImageSize();
};
