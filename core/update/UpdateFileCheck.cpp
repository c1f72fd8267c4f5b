/*
 * Turns the results of reading and checking an update file into the refusal the user is shown, or
 * into an empty text when the file can be sent. Each public check tests the read failure first,
 * then the content problems in a fixed order, and hands the first one found to refusal. refusal
 * puts the file's name before the reason and adds that nothing was sent. The helpers in the
 * unnamed namespace word single problems: a line and column, a character, a byte in hex, or a
 * format's name.
 */
#include "core/update/UpdateFileCheck.h"

#include "core/update/HexImageBlocks.h"

#include <QFileInfo>

namespace {
using Problem = HexRecordCheck::Problem;

// Only the file name is shown, without its folder: "/a/b/fw.hex" gives "fw.hex: ... The file was
// not sent."
QString refusal(const QString &path, const QString &what)
{
    return UpdateFileCheck::tr("%1: %2 The file was not sent.").arg(QFileInfo(path).fileName(), what);
}

QString hexByte(quint8 byte)
{
    // Gives two upper-case digits with a leading zero, so 10 gives "0A" and 255 gives "FF".
    return QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

QString describeChar(char ch)
{
    if (ch == '\n')
        return UpdateFileCheck::tr("a line end");
    if (ch == '\r')
        return UpdateFileCheck::tr("a carriage return (CR)");
    // Only printable characters other than space are quoted. A byte from 0x80 up fails this test
    // whether char is signed or not, and is shown in hex, as in "the byte 0xC3".
    if (ch > ' ' && ch < 0x7F)
        return QStringLiteral("'%1'").arg(QLatin1Char(ch));
    if (ch == ' ')
        return UpdateFileCheck::tr("a space");
    return UpdateFileCheck::tr("the byte 0x%1").arg(hexByte(quint8(ch)));
}

QString badDigit(int line, int column, char ch)
{
    return UpdateFileCheck::tr("line %1, column %2: %3 is not a hexadecimal digit (0-9, A-F).")
        .arg(line)
        .arg(column)
        .arg(describeChar(ch));
}

// The first thing wrong with a line of a hex record file.
QString recordProblem(const Problem &problem)
{
    const int line = problem.m_line;
    const int column = problem.m_column;
    // Problem::Kind::None gives an empty text; hexRecords calls this only for a line where
    // isProblem() holds.
    switch (problem.m_kind) {
    case Problem::Kind::NoColon:
        return UpdateFileCheck::tr("line %1, column %2: an Intel HEX record starts with ':', not with %3.")
            .arg(line)
            .arg(column)
            .arg(describeChar(problem.m_char));
    case Problem::Kind::BadDigit:
        return badDigit(line, column, problem.m_char);
    case Problem::Kind::UnpairedDigit:
        return UpdateFileCheck::tr("line %1, column %2: this last digit has no partner; a record's digits come "
                                   "in pairs.")
            .arg(line)
            .arg(column);
    case Problem::Kind::TooShort:
        return UpdateFileCheck::tr("line %1, column %2: the record ends after %3 bytes; a record has at least %4 "
                                   "(length, address, type and checksum).")
            .arg(line)
            .arg(column)
            .arg(problem.m_bytes)
            .arg(HexRecordCheck::kOverhead);
    case Problem::Kind::LengthMismatch:
        return UpdateFileCheck::tr("line %1, column %2: the length byte says %3 data bytes, but the record "
                                   "carries %4.")
            .arg(line)
            .arg(column)
            .arg(problem.m_declared)
            .arg(problem.m_carried);
    case Problem::Kind::BadChecksum:
        return UpdateFileCheck::tr("line %1, column %2: the checksum is 0x%3 but the record's bytes need 0x%4.")
            .arg(line)
            .arg(column)
            .arg(hexByte(problem.m_found), hexByte(problem.m_needed));
    case Problem::Kind::BadType:
        return UpdateFileCheck::tr("line %1, column %2: the record type 0x%3 is none of 00 to %4.")
            .arg(line)
            .arg(column)
            .arg(hexByte(problem.m_found), hexByte(HexRecordCheck::kLastType));
    case Problem::Kind::None:
        break;
    }
    return {};
}

// A checked image holds no line end inside its pairs, so the image byte at
// position p is spelt from column 2p + 1 of the first line.
QString blockProblem(const HexImageBlocks::Walk &walk, int imageLength)
{
    const int position = walk.m_problemPosition;
    // Image byte 10 follows 20 digits, so its first digit stands in column 21.
    const int column = 2 * position + 1;
    switch (walk.m_problem) {
    case HexImageBlocks::Problem::LengthFieldCut:
        return UpdateFileCheck::tr("line 1, column %1: the block at image byte %2 has only one byte of its 2-byte "
                                   "length field before the image ends.")
            .arg(column)
            .arg(position);
    case HexImageBlocks::Problem::RunsPastEnd:
        // The bytes left are counted from the block's own start: a 100-byte image with a block at
        // byte 96 has 4 left.
        return UpdateFileCheck::tr("line 1, column %1: the block at image byte %2 declares %3 bytes with its length "
                                   "field, but only %4 bytes of image are left.")
            .arg(column)
            .arg(position)
            .arg(walk.m_problemWireLength)
            .arg(imageLength - position);
    case HexImageBlocks::Problem::TooLong:
        return UpdateFileCheck::tr("line 1, column %1: the block at image byte %2 is %3 bytes long with its length "
                                   "field; at most %4 can be sent.")
            .arg(column)
            .arg(position)
            .arg(walk.m_problemWireLength)
            .arg(HexImageBlocks::kMaxWireLength);
    case HexImageBlocks::Problem::None:
        break;
    }
    return {};
}

// The card would be sent nothing at all: whatever the file is, it is no
// program-card file.
QString noWholeRecord(const ProgramCardFile::Scan &scan, qint64 fileBytes)
{
    // There are three cases in order: an empty file; a negative m_cutLength, which is worded as a
    // one-byte file; and otherwise a first record cut short.
    if (fileBytes == 0)
        return UpdateFileCheck::tr("the file holds no whole record to send: it is empty.");
    if (scan.m_cutLength < 0)
        return UpdateFileCheck::tr("the file holds no whole record to send: its 1 byte is too few for a record's "
                                   "2-byte length field.");
    // The two bytes of the length field are not counted, so a 10-byte file whose first record
    // declares 20 bytes says only 8 follow.
    return UpdateFileCheck::tr("the file holds no whole record to send: its first record declares %1 data bytes, "
                               "but only %2 follow its length field.")
        .arg(scan.m_cutLength)
        .arg(fileBytes - 2);
}

QString formatName(UpdateFileFormat format)
{
    switch (format) {
    case UpdateFileFormat::HexImage:
        return UpdateFileCheck::tr("a hex image file");
    case UpdateFileFormat::HexRecords:
        return UpdateFileCheck::tr("an Intel HEX file");
    case UpdateFileFormat::ProgramCard:
        return UpdateFileCheck::tr("a program-card file");
    }
    return {};
}
}

QString UpdateFileCheck::overBound(const QString &path, qint64 fileBytes, qint64 maxBytes, UpdateFileFormat format)
{
    return refusal(path, tr("the file is %1 bytes long; %2 is at most %3 bytes.")
                             .arg(fileBytes)
                             .arg(formatName(format))
                             .arg(maxBytes));
}

QString UpdateFileCheck::notRegular(const QString &path, const QString &reason)
{
    // reason is looked up in the "ReadableFile" context, where its words are translated, and a
    // translatable full stop ends the sentence.
    return refusal(path, QCoreApplication::translate("ReadableFile", reason.toUtf8().constData())
                             + tr(".", "ends the sentence before"));
}

QString UpdateFileCheck::readFailed(const QString &path, const ReadFailure &failure)
{
    return refusal(path, tr("reading it failed after %1 bytes: %2.").arg(failure.m_afterBytes).arg(failure.m_reason));
}

// The found format and its kinds come first, then the device and the format it takes: "it is an
// Intel HEX file, for kind 4; the unit takes a hex image file."
QString UpdateFileCheck::madeForOtherKinds(const QString &path, UpdateFileFormat found, const QString &kindsText,
                                           const QString &device, UpdateFileFormat wanted)
{
    return refusal(path, tr("it is %1, for %2; the %3 takes %4.")
                             .arg(formatName(found), kindsText, device, formatName(wanted)));
}

QString UpdateFileCheck::kindList(const QList<QPair<int, QString>> &kinds)
{
    QStringList named;
    for (const auto &kind : kinds)
        named << tr("kind %1 (%2)").arg(kind.first).arg(kind.second);
    // No kinds give an empty text, and one kind gives that kind alone. From two on, the last is
    // joined with "or" and the rest with commas, as "kind 1 (A), kind 2 (B) or kind 3 (C)".
    if (named.size() < 2)
        return named.join(QString());
    const QString last = named.takeLast();
    return tr("%1 or %2").arg(named.join(tr(", ", "between the items of a list")), last);
}

QString UpdateFileCheck::hexImage(const QString &path, const HexImageFile::Result &read)
{
    // Read failure, bad digit and overflow are tested before the block walk, so the walk runs only
    // on an image with none of them.
    if (read.m_readFailure.m_failed)
        return readFailed(path, read.m_readFailure);
    if (read.m_badDigit.isValid())
        return refusal(path, badDigit(read.m_badDigit.m_line, read.m_badDigit.m_column, read.m_badDigit.m_char));
    if (read.m_overflow)
        return refusal(path, tr("the image is longer than %1 bytes.").arg(HexImageFile::kCapacity));
    const HexImageBlocks::Walk walk = HexImageBlocks::walkBlocks(read.m_image);
    if (walk.m_problem != HexImageBlocks::Problem::None)
        return refusal(path, blockProblem(walk, read.m_image.size()));
    return {};
}

QString UpdateFileCheck::hexRecords(const QString &path, const HexRecordFile::Count &count, qint64 maxRecord)
{
    if (count.m_readFailure.m_failed)
        return readFailed(path, count.m_readFailure);
    if (count.m_problem.isProblem())
        return refusal(path, recordProblem(count.m_problem));
    // The longest record is checked only when a limit is given; kNoRecordLimit, -1, skips the
    // check.
    if (maxRecord != kNoRecordLimit && count.m_longestRecord > maxRecord)
        return refusal(path, tr("line %1: its record is %2 bytes long; at most %3 can be sent.")
                                 .arg(count.m_longestRecordLine)
                                 .arg(count.m_longestRecord)
                                 .arg(maxRecord));
    return {};
}

QString UpdateFileCheck::programCard(const QString &path, const ProgramCardFile::Scan &scan, qint64 fileBytes)
{
    if (scan.m_records == 0)
        return refusal(path, noWholeRecord(scan, fileBytes));
    // A zero m_oversize means no record is too long; otherwise it is the number of the record
    // named in the refusal.
    if (scan.m_oversize == 0)
        return {};
    // The limit is stated in data bytes, two fewer than kMaxRecord, since the length field takes
    // two bytes of each record.
    return refusal(path, tr("record %1 at byte %2 declares %3 data bytes; a record holds at most %4.")
                             .arg(scan.m_oversize)
                             .arg(scan.m_oversizeOffset)
                             .arg(scan.m_oversizeLength)
                             .arg(ProgramCardFile::kMaxRecord - 2));
}
