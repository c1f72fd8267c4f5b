#include "core/graph/GraphLayout.h"

QRect GraphLayout::toPixels(const QRect &dialogUnits)
{
    return QRect(dialogUnits.x() * kBaseUnitX / 4, dialogUnits.y() * kBaseUnitY / 8,
                 dialogUnits.width() * kBaseUnitX / 4, dialogUnits.height() * kBaseUnitY / 8);
}

QSize GraphLayout::clientSize()
{
    return toPixels(QRect(0, 0, 679, 316)).size();
}

QRect GraphLayout::plotBox(int plot)
{
    return toPixels(plot == 2 ? QRect(357, 42, 297, 141) : QRect(26, 42, 297, 141));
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
    // Below the plots only the time labels, one text line under the bottom edge.
    return QSize(clientSize().width(), plotArea(1).bottom + 24);
}
