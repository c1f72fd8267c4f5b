#pragma once

#include <QRect>

// The parameter window keeps the pixel places its layout had in dialog units
// under the 10-point dialog font, whose base units are 7 x 16 pixels: a dialog
// unit is a quarter of the base width and an eighth of the base height.
class DialogUnits
{
public:
    static constexpr int kBaseWidth = 7;
    static constexpr int kBaseHeight = 16;

    static int toPixelsX(int units);
    static int toPixelsY(int units);
    static QRect toPixels(int x, int y, int width, int height);
};
