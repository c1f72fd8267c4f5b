// Writes the program's icon, drawn by the same code that gives the window its
// icon, at the size each file is for: a 16-pixel icon is drawn at 16 pixels,
// not shrunk from a larger one. A PNG file holds one size, for the desktop
// entry; a Windows icon file (.ico) holds every size given.
#include "IconFile.h"
#include "render/SkinPainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

namespace {
const char kUsage[] = "Usage: lumetra-make-icon OUTPUT.png SIZE\n"
                      "       lumetra-make-icon OUTPUT.ico SIZE...\n"
                      "Draws the program's icon SIZE pixels square (1 to 1024; up to 256 in an .ico).\n";

bool readSizes(int argc, char *argv[], int largest, QList<int> &sizes)
{
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > largest)
            return false;
        sizes.append(size);
    }
    return !sizes.isEmpty();
}

bool writeIconFile(const QString &path, const QList<int> &sizes)
{
    IconFile icon;
    for (const int size : sizes) {
        if (!icon.add(SkinPainter::icon(size)))
            return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = icon.bytes();
    return file.write(bytes) == bytes.size() && file.commit();
}
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QList<int> sizes;
    const QString path = argc >= 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool iconFile = path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive);
    if (!readSizes(argc, argv, iconFile ? 256 : 1024, sizes) || (!iconFile && sizes.size() != 1)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const bool written = iconFile ? writeIconFile(path, sizes) : SkinPainter::icon(sizes.first()).save(path, "PNG");
    if (!written) {
        std::fprintf(stderr, "lumetra-make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
