/*
 * Builds update files in three layouts from generated filler bytes and splits each back into the
 * units a device receives. intelHexFile pairs with recordsOf, hexImageFile with blocksOf, and
 * programCardFile with cardRecordsOf, so a test can compare what was sent with what was expected.
 */
#include "support/UpdateFiles.h"

namespace {
char filler(int unit, int index)
{
    // Mixing in the unit number makes units of equal length differ; unit 1, index 2 gives 31 + 2 =
    // 33.
    return char(unit * 31 + index);
}
}

QByteArray UpdateFiles::intelHexLine(quint8 type, quint16 address, const QByteArray &data)
{
    QByteArray bytes;
    bytes.append(char(data.size())).append(char(address >> 8)).append(char(address & 0xFF)).append(char(type));
    bytes.append(data);
    // The checksum is the two's complement of the byte sum, so all bytes with it add to zero mod
    // 256; the end record's bytes 00 00 00 01 sum to 1, giving FF.
    quint8 sum = 0;
    for (const char byte : bytes)
        sum = quint8(sum + quint8(byte));
    bytes.append(char(quint8(0x100 - sum)));
    return ':' + bytes.toHex().toUpper();
}

QByteArray UpdateFiles::intelHexFile(int count, int dataBytes)
{
    QByteArray file;
    for (int r = 0; r < count; ++r) {
        QByteArray data;
        for (int i = 0; i < dataBytes; ++i)
            data.append(filler(r, i));
        // Record r starts at r * dataBytes, kept to 16 bits, so the records follow each other
        // without gaps.
        file += intelHexLine(0x00, quint16(r * dataBytes), data) + "\r\n";
    }
    return file + intelHexLine(0x01, 0, {}) + "\r\n";
}

QList<QByteArray> UpdateFiles::recordsOf(const QByteArray &hexFile)
{
    QList<QByteArray> records;
    for (QByteArray line : hexFile.split('\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            records << ':' + QByteArray::fromHex(line.mid(1));
    }
    return records;
}

QByteArray UpdateFiles::hexImageFile(int count, int payloadBytes)
{
    QByteArray image;
    for (int b = 0; b < count; ++b) {
        image.append(char(payloadBytes >> 8)).append(char(payloadBytes & 0xFF));
        for (int i = 0; i < payloadBytes; ++i)
            image.append(filler(b, i));
    }
    return image.toHex().toUpper();
}

QList<QByteArray> UpdateFiles::blocksOf(const QByteArray &imageFile)
{
    const QByteArray image = QByteArray::fromHex(imageFile);
    QList<QByteArray> blocks;
    for (int at = 0; at + 2 <= image.size();) {
        // The length counts the two length bytes as well, so a block starting 00 03 spans 5 bytes;
        // a single byte left at the end fails the loop test and is dropped.
        const int length = 256 * quint8(image[at]) + quint8(image[at + 1]) + 2;
        blocks << image.mid(at, length);
        at += length;
    }
    return blocks;
}

QByteArray UpdateFiles::programCardFile(int count, int firstDataBytes)
{
    QByteArray file;
    for (int r = 0; r < count; ++r) {
        const int length = firstDataBytes + r;
        file.append(char(length & 0xFF)).append(char(length >> 8));
        for (int i = 0; i < length; ++i)
            file.append(filler(r, i));
    }
    return file;
}

QList<QByteArray> UpdateFiles::cardRecordsOf(const QByteArray &cardFile)
{
    QList<QByteArray> records;
    for (int at = 0; at + 2 <= cardFile.size();) {
        // Little-endian, unlike blocksOf: 03 00 means 3 data bytes, a 5-byte record with its
        // length.
        const int length = quint8(cardFile[at]) + 256 * quint8(cardFile[at + 1]) + 2;
        records << cardFile.mid(at, length);
        at += length;
    }
    return records;
}
