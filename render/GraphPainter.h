#pragma once

#include "core/graph/PlotGeometry.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>

class QPainter;

// Paints plots worked out by PlotGeometry. The graph window and lumetra-cli's
// "log plot" both paint through here, so an exported image shows exactly
// what the window shows.
class GraphPainter
{
public:
    static QFont labelFont();
    static void paintPlots(QPainter &painter, const std::array<PlotGeometry, 2> &plots);
    static void paintPlot(QPainter &painter, const PlotGeometry &plot);
    // Both plots on the window's background, at the window's own pixel places.
    static QImage renderPlots(const std::array<PlotGeometry, 2> &plots, const QColor &background);

private:
    static void paintFrame(QPainter &painter, const PlotGeometry::Area &area);
    static void paintLabels(QPainter &painter, const PlotGeometry &plot);
    static void paintGrid(QPainter &painter, const PlotGeometry &plot);
    static void paintCurves(QPainter &painter, const PlotGeometry &plot);
};
