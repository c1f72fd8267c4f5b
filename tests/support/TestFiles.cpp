/*
 * Writes and reads whole files for tests and paints a PNG picture in memory, so each test can make
 * the files it hands to the program under test.
 */
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Checking the written size catches a partial write, and a failed open skips the write
    // altogether, so both count as failure.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    // qVerify reports through QTest with the path and the file's error text, so a fixture that
    // cannot write fails the test at once.
    QTest::qVerify(written, "writeFile", qPrintable(path + QStringLiteral(": ") + file.errorString()), __FILE__,
                   __LINE__);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pngPicture()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, x * y % 256));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
