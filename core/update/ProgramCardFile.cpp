/*
 * Reads a program-card file whole, then walks its records by their 2-byte little-endian length
 * fields. The walk counts them and notes the first record that is too large and the declared
 * length of a cut-short one. records hands the content to TransferUnits::framed, which walks the
 * same framing and keeps the same whole records scan counts.
 */
#include "core/update/ProgramCardFile.h"

#include <QIODevice>

namespace {
constexpr int kLengthField = 2;

int lengthAt(const QByteArray &content, qint64 offset)
{
    // Low byte first: the bytes 0x10 0x02 give 0x10 + 2 × 256 = 528.
    return quint8(content[offset]) + 256 * quint8(content[offset + 1]);
}
}

// A file whose length says nothing of its content (a file of the system's
// such as /proc/self/mem says 0) is read once past it, so that a read error
// there is seen.
QByteArray ProgramCardFile::read(QIODevice &file, ReadFailure &failure)
{
    ReadFailure::clearBeforeRead(file);
    QByteArray content = file.read(file.size());
    if (ReadFailure::lastReadFailed(file, content.size())) {
        failure = ReadFailure::of(file, content.size());
        return {};
    }
    // The one-byte read past the length fails only on -1 or a recorded file error. Reading 0 bytes
    // at the end of the file is not a failure, and the extra byte is never kept.
    char past = 0;
    if (ReadFailure::lastReadFailed(file, file.read(&past, 1))) {
        failure = ReadFailure::of(file, content.size());
        return {};
    }
    return content;
}

ProgramCardFile::Scan ProgramCardFile::scan(const QByteArray &content)
{
    Scan scan;
    qint64 offset = 0;
    // The walk runs while a whole length field remains, so a single trailing byte leaves
    // m_cutLength at -1.
    while (offset + kLengthField <= content.size()) {
        const int length = lengthAt(content, offset);
        // For example, a field declaring 100 data bytes with only 50 left records 100 as the cut
        // length and ends the walk.
        if (offset + kLengthField + length > content.size()) {
            scan.m_cutLength = length;
            break;
        }
        ++scan.m_records;
        scan.m_bytes += kLengthField + length;
        // Only the first record over the limit is kept, numbered from 1 because m_records has
        // already counted it. With the 2-byte field included, any data length of 65,534 or more is
        // over.
        if (scan.m_oversize == 0 && kLengthField + length > kMaxRecord) {
            scan.m_oversize = scan.m_records;
            scan.m_oversizeOffset = offset;
            scan.m_oversizeLength = length;
        }
        offset += kLengthField + length;
    }
    return scan;
}

TransferUnits ProgramCardFile::records(QByteArray content)
{
    return TransferUnits::framed(std::move(content), TransferUnits::Framing::LengthLittleEndian);
}
