#include "core/params/PrintScale.h"

namespace {
// Truncates, so the picture never spills past the dots the screen size covers.
int scaled(int pixels, int screenDpi, int printerDpi)
{
    if (screenDpi <= 0)
        return pixels;
    const double factor = static_cast<double>(printerDpi) / screenDpi;
    return static_cast<int>(pixels * factor);
}
}

QSize PrintScale::onPaper(const QSize &onScreen, int screenDpiX, int screenDpiY, int printerDpiX, int printerDpiY)
{
    return QSize(scaled(onScreen.width(), screenDpiX, printerDpiX), scaled(onScreen.height(), screenDpiY, printerDpiY));
}
