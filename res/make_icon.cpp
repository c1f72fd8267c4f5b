// Writes the program's icon as a PNG file for the desktop entry, drawn by the
// same code that gives the window its icon, at the size the file is for: a
// 16-pixel icon is drawn at 16 pixels, not shrunk from a larger one.
#include "render/SkinPainter.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    bool sizeOk = argc == 3;
    const int size = sizeOk ? QByteArray(argv[2]).toInt(&sizeOk) : 0;
    if (!sizeOk || size < 1 || size > 1024) {
        std::fprintf(stderr, "Usage: lumetra-make-icon OUTPUT.png SIZE\n"
                             "Draws the program's icon SIZE pixels square (1 to 1024).\n");
        return 2;
    }
    if (!SkinPainter::icon(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "lumetra-make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
