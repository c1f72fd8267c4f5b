#pragma once

#include <QSize>

// A printed picture of a window comes out at the size it has on the screen:
// its pixels are stretched by printer dots per screen dot, each way.
class PrintScale
{
public:
    static QSize onPaper(const QSize &onScreen, int screenDpiX, int screenDpiY, int printerDpiX, int printerDpiY);
};
