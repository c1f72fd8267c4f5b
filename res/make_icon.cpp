// Writes the program's icon as a PNG file for the desktop entry, drawn by the
// same code that gives the window its icon.
#include "app/SkinPainter.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: lumetra-make-icon OUTPUT.png\n");
        return 2;
    }
    if (!SkinPainter::icon().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "lumetra-make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
