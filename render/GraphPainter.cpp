#include "render/GraphPainter.h"

#include "core/graph/GraphLayout.h"
#include "render/WindowFonts.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QPainter>

#include <algorithm>
#include <cstring>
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

QImage GraphPainter::renderExport(const std::array<PlotGeometry, 2> &plots, const QVector<PlotGeometry::Label> &caption,
                                  const QColor &background)
{
    QImage image = renderPlots(plots, background);
    QPainter painter(&image);
    paintLabels(painter, caption);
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
    // Laying a text out costs more than drawing it, and the plots draw the
    // same few texts again and again; the cache is bounded, as readouts bring
    // new texts while the cursor moves.
    thread_local QHash<QString, QStaticText> laidOut;
    painter.setFont(labelFont());
    for (const PlotGeometry::Label &label : labels) {
        auto text = laidOut.find(label.text);
        if (text == laidOut.end()) {
            if (laidOut.size() >= 4096)
                laidOut.clear();
            text = laidOut.insert(label.text, QStaticText(label.text));
            text->setTextFormat(Qt::PlainText);
            text->prepare(QTransform(), painter.font());
        }
        painter.setPen(colourOf(label.colour));
        painter.drawStaticText(label.topLeft, *text);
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
        paintColumns(painter, plot.area, columns, first.y1(), first.y2(), grey);
    painter.setPen(QPen(grey, 1));
    painter.drawLines(others);
}

void GraphPainter::paintColumns(QPainter &painter, const PlotGeometry::Area &a, const QVector<int> &xs, int top,
                                int bottom, const QColor &colour)
{
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    const QRect lines(QPoint(*left, top), QPoint(*right, bottom));
    // Inside its sunken edge a plot is still black when the grid is drawn,
    // so there the lines are an image of black and grey rows, copied in at
    // once; elsewhere, where they cross the edge, a row of grey and clear is
    // laid over what is there.
    const QRect inside = lines & QRect(QPoint(a.left + 2, a.top + 2), QPoint(a.right - 3, a.bottom - 3));
    QImage clear(lines.width(), 1, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    for (int x : xs)
        clear.setPixel(x - *left, 0, colour.rgba());
    painter.save();
    if (!inside.isEmpty()) {
        QImage block(inside.size(), QImage::Format_RGB32);
        auto *row = reinterpret_cast<QRgb *>(block.scanLine(0));
        std::fill(row, row + inside.width(), qRgb(0, 0, 0));
        for (int x : xs) {
            if (x >= inside.left() && x <= inside.right())
                row[x - inside.left()] = colour.rgb();
        }
        for (int y = 1; y < block.height(); ++y)
            std::memcpy(block.scanLine(y), row, size_t(inside.width()) * sizeof(QRgb));
        painter.drawImage(inside.topLeft(), block);
    }
    // A clear row costs the painter by the row, a line down the edge by its pixels.
    painter.setBrushOrigin(lines.topLeft());
    for (int y = top; y <= bottom; ++y) {
        if (inside.isEmpty() || y < inside.top() || y > inside.bottom())
            painter.fillRect(QRect(lines.left(), y, lines.width(), 1), QBrush(clear));
    }
    painter.setPen(QPen(colour, 1));
    for (int x : xs) {
        if (!inside.isEmpty() && (x < inside.left() || x > inside.right()))
            painter.drawLine(x, inside.top(), x, inside.bottom());
    }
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
