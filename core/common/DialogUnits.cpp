/*
 * Converts dialog units to pixels at base width / 4 across and base height / 8 down, truncating or
 * rounding half up as the Rounding says. In RoundCorners mode a rectangle's size is the difference
 * of its rounded corners.
 */
#include "core/common/DialogUnits.h"

namespace {
// Positions are never negative, so adding half the divisor rounds halves up.
int scaled(int value, int numerator, int denominator, DialogUnits::Rounding rounding)
{
    const int half = rounding == DialogUnits::Rounding::RoundCorners ? denominator / 2 : 0;
    return (value * numerator + half) / denominator;
}
}

int DialogUnits::toPixelsX(int units) const
{
    return scaled(units, m_baseWidth, 4, m_rounding);
}

int DialogUnits::toPixelsY(int units) const
{
    return scaled(units, m_baseHeight, 8, m_rounding);
}

QPoint DialogUnits::toPixels(const QPoint &units) const
{
    return {toPixelsX(units.x()), toPixelsY(units.y())};
}

QSize DialogUnits::toPixels(const QSize &units) const
{
    return {toPixelsX(units.width()), toPixelsY(units.height())};
}

QRect DialogUnits::toPixels(const QRect &units) const
{
    const QPoint topLeft = toPixels(units.topLeft());
    if (m_rounding == Rounding::TruncateEach)
        return QRect(topLeft, toPixels(units.size()));
    // Example with base width 6: x 3 and width 3 give left (18 + 2) / 4 = 5 and far edge (36 + 2)
    // / 4 = 9, so width 4. A neighbour at x 6 also starts at 9, with no gap and no overlap.
    const QPoint farCorner(toPixelsX(units.x() + units.width()), toPixelsY(units.y() + units.height()));
    return QRect(topLeft, QSize(farCorner.x() - topLeft.x(), farCorner.y() - topLeft.y()));
}
