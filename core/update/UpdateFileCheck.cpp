#include "core/update/UpdateFileCheck.h"

#include "core/update/HexImageBlocks.h"

#include <QFileInfo>

namespace {
QString refusal(const QString &path, const QString &what)
{
    return QStringLiteral("%1: %2 The file was not sent.").arg(QFileInfo(path).fileName(), what);
}

QString describeChar(char ch)
{
    if (ch == '\n')
        return QStringLiteral("a line end");
    if (ch > ' ' && ch < 0x7F)
        return QStringLiteral("'%1'").arg(QLatin1Char(ch));
    if (ch == ' ')
        return QStringLiteral("a space");
    return QStringLiteral("the byte 0x%1").arg(QString::number(quint8(ch), 16).rightJustified(2, QLatin1Char('0')).toUpper());
}

QString badDigit(const TextPlace &place)
{
    return QStringLiteral("line %1, column %2: %3 is not a hexadecimal digit (0-9, A-F).")
        .arg(place.m_line)
        .arg(place.m_column)
        .arg(describeChar(place.m_char));
}

// A checked image holds no line end inside its pairs, so the image byte at
// position p is spelt from column 2p + 1 of the first line.
QString blockProblem(const HexImageBlocks::Walk &walk, int imageLength)
{
    const int position = walk.m_problemPosition;
    const QString where = QStringLiteral("line 1, column %1: the block at image byte %2").arg(2 * position + 1).arg(position);
    switch (walk.m_problem) {
    case HexImageBlocks::Problem::LengthFieldCut:
        return QStringLiteral("%1 has only one byte of its 2-byte length field before the image ends.").arg(where);
    case HexImageBlocks::Problem::RunsPastEnd:
        return QStringLiteral("%1 declares %2 bytes with its length field, but only %3 bytes of image are left.")
            .arg(where)
            .arg(walk.m_problemWireLength)
            .arg(imageLength - position);
    case HexImageBlocks::Problem::TooLong:
        return QStringLiteral("%1 is %2 bytes long with its length field; at most %3 can be sent.")
            .arg(where)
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
    const QString none = QStringLiteral("the file holds no whole record to send: ");
    if (fileBytes == 0)
        return none + QStringLiteral("it is empty.");
    if (scan.m_cutLength < 0)
        return none + QStringLiteral("its 1 byte is too few for a record's 2-byte length field.");
    return none + QStringLiteral("its first record declares %1 data bytes, but only %2 follow its length field.")
                      .arg(scan.m_cutLength)
                      .arg(fileBytes - 2);
}
}

QString UpdateFileCheck::overBound(const QString &path, qint64 fileBytes, qint64 maxBytes, const QString &format)
{
    return refusal(path, QStringLiteral("the file is %1 bytes long; %2 is at most %3 bytes.")
                             .arg(fileBytes)
                             .arg(format)
                             .arg(maxBytes));
}

QString UpdateFileCheck::notRegular(const QString &path, const QString &reason)
{
    return refusal(path, reason + QLatin1Char('.'));
}

QString UpdateFileCheck::hexImage(const QString &path, const HexImageFile::Result &read)
{
    if (read.m_badDigit.isValid())
        return refusal(path, badDigit(read.m_badDigit));
    if (read.m_overflow)
        return refusal(path, QStringLiteral("the image is longer than %1 bytes.").arg(HexImageFile::kCapacity));
    const HexImageBlocks::Walk walk = HexImageBlocks::walkBlocks(read.m_image);
    if (walk.m_problem != HexImageBlocks::Problem::None)
        return refusal(path, blockProblem(walk, read.m_image.size()));
    return {};
}

QString UpdateFileCheck::hexRecords(const QString &path, const HexRecordFile::Count &count, qint64 maxRecord)
{
    if (count.m_badDigit.isValid())
        return refusal(path, badDigit(count.m_badDigit));
    if (maxRecord != kNoRecordLimit && count.m_longestRecord > maxRecord)
        return refusal(path, QStringLiteral("line %1: its record is %2 bytes long; at most %3 can be sent.")
                                 .arg(count.m_longestRecordLine)
                                 .arg(count.m_longestRecord)
                                 .arg(maxRecord));
    return {};
}

QString UpdateFileCheck::programCard(const QString &path, const ProgramCardFile::Scan &scan, qint64 fileBytes)
{
    if (scan.m_records == 0)
        return refusal(path, noWholeRecord(scan, fileBytes));
    if (scan.m_oversize == 0)
        return {};
    return refusal(path, QStringLiteral("record %1 at byte %2 declares %3 data bytes; a record holds at most %4.")
                             .arg(scan.m_oversize)
                             .arg(scan.m_oversizeOffset)
                             .arg(scan.m_oversizeLength)
                             .arg(ProgramCardFile::kMaxRecord - 2));
}
