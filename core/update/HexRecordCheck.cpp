/*
 * Checks one line against the Intel HEX record form and returns the first problem it finds. The
 * checks run in a fixed order: the leading ':', every digit, the digit count, the byte count
 * against kOverhead, the length byte, the checksum and then the type. All digits are checked
 * before any pair is decoded, so the later checks work on bytes. Columns count from 1, and the
 * line number is left for the caller to set.
 */
#include "core/update/HexRecordCheck.h"

#include "core/update/HexDigitValue.h"

namespace {
using Problem = HexRecordCheck::Problem;

bool isDigit(char ch, HexRecordCheck::Digits digits)
{
    // EitherCase adds lower-case a to f to whatever isHexDigit accepts; UpperCase takes only what
    // isHexDigit accepts.
    return isHexDigit(ch) || (digits == HexRecordCheck::Digits::EitherCase && ch >= 'a' && ch <= 'f');
}

quint8 nibble(char ch)
{
    // Only characters that passed isDigit reach here, and lower-case letters are turned here. For
    // example, 'c' gives 12. Everything below 'a', which includes '0' to '9' and 'A' to 'F', goes
    // to hexDigitValue.
    return ch >= 'a' ? quint8(ch - 'a' + 10) : hexDigitValue(ch);
}

Problem problemAt(Problem::Kind kind, int column)
{
    Problem problem;
    problem.m_kind = kind;
    problem.m_column = column;
    return problem;
}

// The line's digits from its second character on, checked to be digits in pairs.
Problem decodePairs(const QByteArray &line, HexRecordCheck::Digits digits, QByteArray &bytes)
{
    // Every character after the ':' is checked before the count is, so a bad digit is reported at
    // its own place even in a line with an odd count. The column is i + 1: a 'G' at index 3 is
    // reported at column 4.
    for (int i = 1; i < line.size(); ++i) {
        if (!isDigit(line[i], digits)) {
            Problem problem = problemAt(Problem::Kind::BadDigit, i + 1);
            problem.m_char = line[i];
            return problem;
        }
    }
    // With ':' first, an even line size means an odd number of digits. For example, ":0A1" has
    // size 4 and three digits, and the column reported, 4, is that of the lone last digit.
    if (line.size() % 2 == 0)
        return problemAt(Problem::Kind::UnpairedDigit, line.size());
    bytes.reserve(line.size() / 2);
    for (int i = 1; i < line.size(); i += 2)
        bytes.append(char(nibble(line[i]) * 16 + nibble(line[i + 1])));
    return {};
}

// Where the fields' digits start in the line: the length at column 2, the
// type at column 8, the checksum in the last two.
constexpr int kLengthColumn = 2;
constexpr int kTypeColumn = 8;
constexpr int kTypeByte = 3;
}

HexRecordCheck::Problem HexRecordCheck::checkLine(const QByteArray &line, Digits digits)
{
    if (line.isEmpty() || line[0] != ':') {
        Problem problem = problemAt(Problem::Kind::NoColon, 1);
        problem.m_char = line.isEmpty() ? '\n' : line[0];
        return problem;
    }
    QByteArray bytes;
    const Problem pairs = decodePairs(line, digits, bytes);
    if (pairs.isProblem())
        return pairs;
    // The column is one past the last character. For example, ":00000001" spells only 4 bytes,
    // fewer than the 5 of length, address, type and checksum.
    if (bytes.size() < kOverhead) {
        Problem problem = problemAt(Problem::Kind::TooShort, line.size() + 1);
        problem.m_bytes = bytes.size();
        return problem;
    }
    // The first byte declares the data length, and the data carried is whatever lies between the
    // type byte and the checksum. For example, a length byte of 03 with two data bytes reports 3
    // declared and 2 carried at column 2.
    const int declared = quint8(bytes[0]);
    const int carried = bytes.size() - kOverhead;
    if (declared != carried) {
        Problem problem = problemAt(Problem::Kind::LengthMismatch, kLengthColumn);
        problem.m_declared = declared;
        problem.m_carried = carried;
        return problem;
    }
    // Sums every byte but the checksum modulo 256; the checksum must bring the total to 0. For
    // example, a sum of 0x1F needs 0xE1, and a sum of 0 needs 0, since 0x100 wraps to 0. The
    // column given is the first digit of the last pair.
    quint8 sum = 0;
    for (int i = 0; i < bytes.size() - 1; ++i)
        sum = quint8(sum + quint8(bytes[i]));
    const quint8 needed = quint8(0x100 - sum);
    const quint8 found = quint8(bytes[bytes.size() - 1]);
    if (found != needed) {
        Problem problem = problemAt(Problem::Kind::BadChecksum, line.size() - 1);
        problem.m_found = found;
        problem.m_needed = needed;
        return problem;
    }
    // The type is checked only after the checksum, so a line that is wrong in both reports its
    // checksum. Byte 3 comes after the length byte and the two address bytes, and its digits start
    // at column 8.
    if (quint8(bytes[kTypeByte]) > kLastType) {
        Problem problem = problemAt(Problem::Kind::BadType, kTypeColumn);
        problem.m_found = quint8(bytes[kTypeByte]);
        return problem;
    }
    return {};
}
