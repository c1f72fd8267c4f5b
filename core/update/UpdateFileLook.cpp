/*
 * Tells an update file's format from its content by trying three looks in order: its first line as
 * an Intel HEX record, its head as a run of digits, then the whole file as a chain of program-card
 * length fields.
 */
#include "core/update/UpdateFileLook.h"

#include "core/update/HexImageFile.h"
#include "core/update/HexRecordCheck.h"

#include <QIODevice>

namespace {
// A program-card file walked further than this is taken for none.
constexpr qint64 kMaxCardRecords = 1 << 20;
// The fewest digits a hex image needs for one block's length field.
constexpr int kLeastImageDigits = 4;

QByteArray withoutLineEnd(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    // \n is cut before \r, so both "\r\n" and "\n" endings go, and a lone trailing \r is cut too.
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool startsWithARecord(const QByteArray &head)
{
    const int end = head.indexOf('\n');
    const QByteArray line = withoutLineEnd(end < 0 ? head : head.left(end + 1));
    return !HexRecordCheck::checkLine(line, HexRecordCheck::Digits::EitherCase).isProblem();
}

bool isRunOfDigits(const QByteArray &head)
{
    const QByteArray digits = withoutLineEnd(head);
    if (digits.size() < kLeastImageDigits)
        return false;
    for (const char ch : digits) {
        const bool digit = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
        if (!digit)
            return false;
    }
    return true;
}

bool fillsWithCardRecords(QIODevice &file)
{
    const qint64 size = file.size();
    qint64 offset = 0;
    qint64 records = 0;
    while (offset + 2 <= size && records < kMaxCardRecords) {
        if (!file.seek(offset))
            return false;
        const QByteArray field = file.read(2);
        if (field.size() != 2)
            return false;
        // Each length field is little-endian and counts the data after it: bytes 0x10 0x01 give 16
        // + 256 = 272, so the next record starts 274 bytes on.
        offset += 2 + quint8(field[0]) + 256 * quint8(field[1]);
        ++records;
    }
    // The records must end exactly at the file's end; a walk stopped by kMaxCardRecords short of
    // the end, or left with one stray byte, is not a program card.
    return records > 0 && offset == size;
}
}

std::optional<UpdateFileFormat> UpdateFileLook::recognise(QIODevice &file)
{
    if (!file.seek(0))
        return std::nullopt;
    // One byte past the image bound is read, so a longer file fails the hex image look.
    const QByteArray head = file.read(HexImageFile::kMaxFileBytes + 1);
    if (head.isEmpty())
        return std::nullopt;
    if (startsWithARecord(head))
        return UpdateFileFormat::HexRecords;
    if (head.size() <= HexImageFile::kMaxFileBytes && isRunOfDigits(head))
        return UpdateFileFormat::HexImage;
    if (fillsWithCardRecords(file))
        return UpdateFileFormat::ProgramCard;
    return std::nullopt;
}
