#include "render/GraphPainter.h"

#include "core/graph/GraphLayout.h"
#include "render/WindowFonts.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>

namespace {
QColor colourOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(rgb));
}
}

QFont GraphPainter::labelFont()
{
    // The plots were laid out for an 11-pixel sans-serif face.
    return WindowFonts::font(11);
}

PlotGeometry::Look GraphPainter::look(const QColor &background)
{
    PlotGeometry::Look look;
    look.background = background.rgb() & 0xFFFFFF;
    const QFontMetrics metrics(labelFont());
    look.textWidth = [metrics](const QString &text) { return metrics.horizontalAdvance(text); };
    return look;
}

void GraphPainter::paintPlots(QPainter &painter, const std::array<PlotGeometry, 2> &plots)
{
    for (const PlotGeometry &plot : plots)
        paintPlot(painter, plot);
}

void GraphPainter::paintPlot(QPainter &painter, const PlotGeometry &plot)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintFrame(painter, plot.area);
    paintLabels(painter, plot.labels);
    paintGrid(painter, plot);
    paintCurves(painter, plot);
    painter.restore();
}

void GraphPainter::paintReadout(QPainter &painter, const PlotGeometry::Readout &readout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colourOf(readout.colour), 1));
    painter.drawLine(readout.line);
    paintLabels(painter, readout.labels);
    painter.restore();
}

QImage GraphPainter::renderPlots(const std::array<PlotGeometry, 2> &plots, const QColor &background)
{
    QImage image(GraphLayout::plotImageSize(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    paintPlots(painter, plots);
    return image;
}

QByteArray GraphPainter::pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void GraphPainter::paintFrame(QPainter &painter, const PlotGeometry::Area &a)
{
    const int right = a.right - 1;
    const int bottom = a.bottom - 1;
    painter.fillRect(QRect(QPoint(a.left, a.top), QPoint(right, bottom)), Qt::black);
    // A sunken edge two pixels deep, lit from the top left.
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(a.left, a.top, right - 1, a.top);
    painter.drawLine(a.left, a.top, a.left, bottom - 1);
    painter.setPen(Qt::white);
    painter.drawLine(a.left, bottom, right, bottom);
    painter.drawLine(right, a.top, right, bottom);
    painter.setPen(QColor(105, 105, 105));
    painter.drawLine(a.left + 1, a.top + 1, right - 2, a.top + 1);
    painter.drawLine(a.left + 1, a.top + 1, a.left + 1, bottom - 2);
    painter.setPen(QColor(227, 227, 227));
    painter.drawLine(a.left + 1, bottom - 1, right - 1, bottom - 1);
    painter.drawLine(right - 1, a.top + 1, right - 1, bottom - 1);
}

void GraphPainter::paintLabels(QPainter &painter, const QVector<PlotGeometry::Label> &labels)
{
    painter.setFont(labelFont());
    const int ascent = QFontMetrics(painter.font()).ascent();
    for (const PlotGeometry::Label &label : labels) {
        painter.setPen(colourOf(label.colour));
        painter.drawText(label.topLeft + QPoint(0, ascent), label.text);
    }
}

void GraphPainter::paintGrid(QPainter &painter, const PlotGeometry &plot)
{
    painter.setPen(QPen(colourOf(PlotGeometry::kGridColour), 1));
    painter.drawLines(plot.gridLines);
}

void GraphPainter::paintCurves(QPainter &painter, const PlotGeometry &plot)
{
    // The scale holds the highest sample, so no curve leaves its plot.
    for (const PlotGeometry::Curve &curve : plot.curves) {
        painter.setPen(QPen(colourOf(curve.colour), 1));
        painter.drawPolyline(curve.points.constData(), int(curve.points.size()));
    }
}
