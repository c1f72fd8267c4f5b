#include "core/graph/GraphLayout.h"

#include "core/common/DialogUnits.h"

namespace {
constexpr DialogUnits kUnits(6, 13, DialogUnits::Rounding::TruncateEach);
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

QSize GraphLayout::plotImageSize()
{
    // Below the plots the time labels, then a line of statistics for each log.
    return QSize(clientSize().width(),
                 plotArea(1).bottom + PlotGeometry::kStatisticsTop + 2 * PlotGeometry::kStatisticsLine);
}
