#include "core/update/ProgramCardFile.h"

#include <QIODevice>

namespace {
constexpr int kLengthField = 2;

bool readLength(QIODevice &file, int &length)
{
    char field[kLengthField];
    if (file.read(field, kLengthField) != kLengthField)
        return false;
    length = quint8(field[0]) + 256 * quint8(field[1]);
    return true;
}
}

ProgramCardFile::ProgramCardFile(QIODevice &file)
    : m_file(file)
{
}

bool ProgramCardFile::nextRecord(QByteArray &record)
{
    int length = 0;
    if (!readLength(m_file, length))
        return false;
    record.resize(kLengthField + length);
    record[0] = char(length & 0xFF);
    record[1] = char(length >> 8);
    return m_file.read(record.data() + kLengthField, length) == length;
}

ProgramCardFile::Scan ProgramCardFile::scanFile(QIODevice &file)
{
    Scan scan;
    qint64 offset = file.pos();
    int length = 0;
    while (readLength(file, length) && file.skip(length) == length) {
        ++scan.m_records;
        scan.m_bytes += kLengthField + length;
        if (scan.m_oversize == 0 && kLengthField + length > kMaxRecord) {
            scan.m_oversize = scan.m_records;
            scan.m_oversizeOffset = offset;
            scan.m_oversizeLength = length;
        }
        offset += kLengthField + length;
    }
    return scan;
}
