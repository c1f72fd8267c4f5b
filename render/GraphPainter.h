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
    // Texts set in the label font on this background.
    static PlotGeometry::Look look(const QColor &background);
    static void paintPlots(QPainter &painter, const std::array<PlotGeometry, 2> &plots);
    static void paintPlot(QPainter &painter, const PlotGeometry &plot);
    static void paintReadout(QPainter &painter, const PlotGeometry::Readout &readout);
    // Both plots on the window's background, at the window's own pixel places.
    static QImage renderPlots(const std::array<PlotGeometry, 2> &plots, const QColor &background);
    // The same into an image kept from an earlier call, which saves making a
    // new one each time the plots change.
    static void renderPlots(QImage &image, const std::array<PlotGeometry, 2> &plots, const QColor &background);
    // The plots with the caption that names what they show over them: the
    // image that the window's Save and lumetra-cli's log plot write.
    static QImage renderExport(const std::array<PlotGeometry, 2> &plots, const QVector<PlotGeometry::Label> &caption,
                               const QColor &background);
    // The image as PNG bytes, the same from the window's Save and from lumetra-cli.
    static QByteArray pngOf(const QImage &image);

private:
    static void paintFrame(QPainter &painter, const PlotGeometry::Area &area);
    static void paintLabels(QPainter &painter, const QVector<PlotGeometry::Label> &labels);
    static void paintGrid(QPainter &painter, const PlotGeometry &plot);
    // One-pixel vertical lines at xs, all from top to bottom, over the plot in area.
    static void paintColumns(QPainter &painter, const PlotGeometry::Area &area, const QVector<int> &xs, int top,
                             int bottom, const QColor &colour);
    static void paintCurves(QPainter &painter, const PlotGeometry &plot);
};
