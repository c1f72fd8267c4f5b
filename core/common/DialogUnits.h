#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The windows keep the pixel places their dialog templates gave their
// controls in dialog units: a unit is a quarter of the template font's base
// width across and an eighth of its base height down. Each window names its
// template font's base units and how its places were rounded.
class DialogUnits
{
public:
    enum class Rounding {
        // x, y, width and height each converted on their own and cut down.
        TruncateEach,
        // The corners converted and rounded half up, so that neighbouring
        // controls never overlap by a rounding pixel.
        RoundCorners,
    };

    constexpr DialogUnits(int baseWidth, int baseHeight, Rounding rounding)
        : m_baseWidth(baseWidth)
        , m_baseHeight(baseHeight)
        , m_rounding(rounding)
    {
    }

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QPoint toPixels(const QPoint &units) const;
    QSize toPixels(const QSize &units) const;
    QRect toPixels(const QRect &units) const;

private:
    int m_baseWidth;
    int m_baseHeight;
    Rounding m_rounding;
};
