#include "core/params/DialogUnits.h"

namespace {
// Rounds halves up, as the layouts were computed (positions are never negative).
int scaleRounded(int value, int numerator, int denominator)
{
    return (value * numerator + denominator / 2) / denominator;
}
}

int DialogUnits::toPixelsX(int units)
{
    return scaleRounded(units, kBaseWidth, 4);
}

int DialogUnits::toPixelsY(int units)
{
    return scaleRounded(units, kBaseHeight, 8);
}

// Corners are converted, not sizes, so neighbouring controls never overlap by
// a rounding pixel.
QRect DialogUnits::toPixels(int x, int y, int width, int height)
{
    const int left = toPixelsX(x);
    const int top = toPixelsY(y);
    return QRect(left, top, toPixelsX(x + width) - left, toPixelsY(y + height) - top);
}
