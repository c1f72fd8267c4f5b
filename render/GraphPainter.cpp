#include "render/GraphPainter.h"

#include "core/graph/GraphLayout.h"
#include "render/WindowFonts.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <memory>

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
    const QFontMetrics metrics(labelFont());
    // Setting a text is the dearest part of working out a plot, and the same
    // few texts come back on every paint. The cache is bounded: readouts
    // bring new ones as the cursor moves.
    auto widths = std::make_shared<QHash<QString, int>>();
    return PlotGeometry::Look(background.rgb() & 0xFFFFFF, [metrics, widths](const QString &text) {
        const auto known = widths->constFind(text);
        if (known != widths->cend())
            return *known;
        if (widths->size() >= 4096)
            widths->clear();
        return *widths->insert(text, metrics.horizontalAdvance(text));
    });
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
    QImage image;
    renderPlots(image, plots, background);
    return image;
}

void GraphPainter::renderPlots(QImage &image, const std::array<PlotGeometry, 2> &plots, const QColor &background)
{
    if (image.size() != GraphLayout::plotImageSize() || image.format() != QImage::Format_RGB32)
        image = QImage(GraphLayout::plotImageSize(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    paintPlots(painter, plots);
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
    // At one pixel a sample a plot has a vertical line on every column.
    // Drawn one by one, those hundreds of lines cost many times what the rest
    // of the plot does; lines of equal height are one row of pixels repeated
    // down, which the painter fills in a sweep.
    QVector<int> columns;
    QLine first;
    QVector<QLine> others;
    for (const QLine &line : plot.gridLines) {
        const bool vertical = line.x1() == line.x2() && line.y1() <= line.y2();
        if (vertical && (columns.isEmpty() || (line.y1() == first.y1() && line.y2() == first.y2()))) {
            if (columns.isEmpty())
                first = line;
            columns.append(line.x1());
        } else {
            others.append(line);
        }
    }
    const QColor grey = colourOf(PlotGeometry::kGridColour);
    if (!columns.isEmpty())
        paintColumns(painter, columns, first.y1(), first.y2(), grey);
    painter.setPen(QPen(grey, 1));
    painter.drawLines(others);
}

void GraphPainter::paintColumns(QPainter &painter, const QVector<int> &xs, int top, int bottom, const QColor &colour)
{
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    QImage row(*right - *left + 1, 1, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    for (int x : xs)
        row.setPixel(x - *left, 0, colour.rgba());
    painter.save();
    painter.setBrushOrigin(*left, top);
    painter.fillRect(QRect(*left, top, row.width(), bottom - top + 1), QBrush(row));
    painter.restore();
}

void GraphPainter::paintCurves(QPainter &painter, const PlotGeometry &plot)
{
    // The scale holds the highest sample, so no curve leaves its plot.
    for (const PlotGeometry::Curve &curve : plot.curves) {
        painter.setPen(QPen(colourOf(curve.colour), 1));
        painter.drawPolyline(curve.points.constData(), int(curve.points.size()));
    }
}
