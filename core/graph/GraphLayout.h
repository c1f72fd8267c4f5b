#pragma once

#include "core/graph/PlotGeometry.h"

#include <QRect>
#include <QSize>

// Where the graph window's plots and controls stand. The window and its plots
// were laid out in dialog units of its 8-point dialog font, whose base units
// are 6 × 13 pixels; each value is converted on its own and truncated. The
// controls' places are window pixels.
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

    // The channel buttons 1048 to 1052 over the plots, by channel row 1 to 5.
    static QRect channelButton(int row);
    // Each log's row under the plots: its colour key, its file's path and its OPEN button.
    static QRect colourKey(int log);
    static QRect pathEdit(int log);
    static QRect openButton(int log);
    static QRect compareButton();
    static QRect nextButton();
    static QRect gridBox();
    static QRect gridLabel();
    // The list under each plot that chooses its channel.
    static QRect channelChoice(int plot);
};
