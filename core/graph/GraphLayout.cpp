/*
 * Turns the graph window's layout into rectangles. The window's size and the two plot boxes go
 * through the dialog-unit converter, while the buttons, edits and keys below the plots are fixed
 * pixel places. A plot or log number of 2 picks the second place, and any other value gives the
 * first.
 */
#include "core/graph/GraphLayout.h"

#include "core/common/DialogUnits.h"

namespace {
constexpr DialogUnits kUnits(6, 13, DialogUnits::Rounding::TruncateEach);

// Log 2's row stands 25 pixels below log 1's row, and every other number takes log 1's row.
int logRowTop(int log)
{
    return log == 2 ? 415 : 390;
}
}

QSize GraphLayout::clientSize()
{
    return kUnits.toPixels(QSize(679, 316));
}

QRect GraphLayout::plotBox(int plot)
{
    return kUnits.toPixels(plot == 2 ? QRect(357, 42, 297, 141) : QRect(26, 42, 297, 141));
}

PlotGeometry::Area GraphLayout::plotArea(int plot)
{
    return areaOf(plotBox(plot));
}

PlotGeometry::Area GraphLayout::areaOf(const QRect &box)
{
    return {box.x(), box.y(), box.x() + box.width(), box.y() + box.height()};
}

// The buttons stand 118 pixels apart from x 45, so row 3 starts at 45 + 2 × 118 = 281.
QRect GraphLayout::channelButton(int row)
{
    return QRect(45 + 118 * (row - 1), 24, 96, 18);
}

QRect GraphLayout::colourKey(int log)
{
    return QRect(30, logRowTop(log), 20, 20);
}

QRect GraphLayout::pathEdit(int log)
{
    return QRect(50, logRowTop(log), 250, 20);
}

QRect GraphLayout::openButton(int log)
{
    return QRect(316, logRowTop(log), 56, 18);
}

QRect GraphLayout::compareButton()
{
    return QRect(386, 415, 56, 18);
}

QRect GraphLayout::nextButton()
{
    return QRect(551, 389, 56, 18);
}

QRect GraphLayout::gridBox()
{
    return QRect(386, 390, 13, 13);
}

QRect GraphLayout::gridLabel()
{
    return QRect(400, 390, 30, 13);
}

QRect GraphLayout::channelChoice(int plot)
{
    const QRect box = plotBox(plot);
    // 28 pixels below the plot box's bottom row, so the list follows whichever box it belongs to.
    return QRect(box.x(), box.bottom() + 28, 180, 22);
}

QSize GraphLayout::plotImageSize()
{
    // Below the plots the time labels, then a line of statistics for each log.
    return QSize(clientSize().width(),
                 plotArea(1).bottom + PlotGeometry::kStatisticsTop + 2 * PlotGeometry::kStatisticsLine);
}
