#pragma once

#include <QByteArray>
#include <QtGlobal>

// An Intel HEX record as the loaders of kind 4 and of the expansion unit take
// it, in binary: ':', the data count, two address bytes, the type, the data
// and the checksum.
class BinaryHexRecord
{
public:
    static constexpr quint8 kMark = ':';

    // Whether the bytes received so far make a whole record.
    static bool isWhole(const QByteArray &record);
    // Whether the bytes after the mark add up to 0, as the checksum makes them.
    static bool checksumHolds(const QByteArray &record);
};
