/*
 * Builds a Windows icon file in memory from the square pictures add() collects. bytes() encodes
 * every picture as PNG first, because each directory entry needs its picture's length and offset
 * before any picture data is written. It then writes the six-byte header, one sixteen-byte entry
 * for each picture and the PNG data, all in the order the pictures were added.
 */
#include "IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace {
constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;

void appendLittleEndian16(QByteArray &bytes, quint16 value)
{
    char data[2];
    qToLittleEndian(value, data);
    bytes.append(data, 2);
}

void appendLittleEndian32(QByteArray &bytes, quint32 value)
{
    char data[4];
    qToLittleEndian(value, data);
    bytes.append(data, 4);
}

QByteArray png(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}
}

bool IconFile::add(const QImage &image)
{
    // A null picture, one that is not square, or one wider than 256 pixels is refused, since an
    // entry holds the side in a single byte.
    if (image.isNull() || image.width() != image.height() || image.width() > 256)
        return false;
    m_images.append(image);
    return true;
}

// The directory gives each picture's width and height in one byte, where
// 0 stands for 256.
QByteArray IconFile::bytes() const
{
    QList<QByteArray> pictures;
    for (const QImage &image : m_images)
        pictures.append(png(image));

    QByteArray file;
    appendLittleEndian16(file, 0); // reserved
    appendLittleEndian16(file, 1); // an icon, not a cursor
    appendLittleEndian16(file, quint16(pictures.size()));
    // The first picture starts right after the directory: with 3 pictures, 6 + 16 × 3 = 54. Each
    // picture's length is then added to find the next one's start.
    quint32 offset = kHeaderSize + kEntrySize * quint32(pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        const int side = m_images.at(i).width();
        // The mask turns 256 into 0 and leaves smaller sides as they are, so 48 stays 48.
        file.append(char(side & 0xFF)).append(char(side & 0xFF));
        file.append(char(0)).append(char(0)); // no palette, reserved
        appendLittleEndian16(file, 1);        // colour planes
        appendLittleEndian16(file, 32);       // bits per pixel
        appendLittleEndian32(file, quint32(pictures.at(i).size()));
        appendLittleEndian32(file, offset);
        offset += quint32(pictures.at(i).size());
    }
    for (const QByteArray &picture : pictures)
        file.append(picture);
    return file;
}
