/*
 * Tests the readers and checks for update files: Intel HEX record lines, hexadecimal images split
 * into blocks with a length prefix, and program card records with a two-byte little-endian length.
 * Content comes from a QBuffer over literal or generated bytes, or from FailingFile, which stops
 * giving bytes part-way. Each reader's result goes to an UpdateFileCheck function whose message is
 * compared word for word, and an empty message means the file may be sent. Other tests cover line
 * ends and Ctrl-Z in the line reader, format recognition, the refusal of system files by every
 * registered kind, and reading that stops at the first bad character.
 */
#include "tst_UpdateFiles.h"

#include "support/HexBytes.h"
#include "support/UpdateFiles.h"

#include "core/update/HexImageBlocks.h"
#include "core/update/HexImageFile.h"
#include "core/update/HexRecordFile.h"
#include "core/update/ProgramCardFile.h"
#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/update/UpdateFileCheck.h"
#include "core/update/UpdateFileLook.h"
#include "core/update/UpdateTextReader.h"

#include <QBuffer>
#include <QTest>

namespace {
// A valid image of one block whose payload is n bytes.
QByteArray imageOfOneBlock(int payload)
{
    // Writes the length as four upper-case hex digits, then 2*payload 'A' digits; payload 248
    // gives "00F8" and 496 digits, a block of 250 bytes once its 2-byte field is counted.
    QByteArray text = QByteArray::number(payload, 16).toUpper().rightJustified(4, '0');
    text += QByteArray(2 * payload, 'A');
    return text;
}

QByteArray programCardRecord(int dataLength)
{
    // The length goes low byte first, so 65533 becomes FD FF, followed by that many 0x55 bytes.
    QByteArray record;
    record.append(char(dataLength & 0xFF));
    record.append(char(dataLength >> 8));
    record.append(QByteArray(dataLength, '\x55'));
    return record;
}

QString blocksText(const HexImageBlocks::Walk &walk)
{
    QStringList blocks;
    // Prints each block as position+wire length; two blocks with 3 and 1 payload bytes give "0+5
    // 5+3".
    for (const HexImageBlocks::Block &block : walk.m_blocks)
        blocks << QStringLiteral("%1+%2").arg(block.m_position).arg(block.m_wireLength);
    return blocks.join(QLatin1Char(' '));
}

// RecordsEchoed and Records differ only in the record limit they pass to the check.
enum class Format { Image, RecordsEchoed, Records, ProgramCard };

// A file on a disk that fails part-way: it gives its first bytes, then every
// read fails, as a read that meets a bad sector does.
class FailingFile : public QIODevice
{
public:
    FailingFile(const QByteArray &content, qint64 goodBytes)
        : m_content(content)
        , m_goodBytes(goodBytes)
    {
        // The file opens itself in the constructor, so it can be read as soon as it exists.
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_content.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once the position reaches goodBytes every read fails; a read that crosses that point is
        // cut to end there, so the read after it is the one that fails.
        if (pos() >= m_goodBytes) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 count = qMin(maxSize, m_goodBytes - pos());
        memcpy(data, m_content.constData() + pos(), size_t(count));
        return count;
    }
    // The file is read-only, so every write fails.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_content;
    qint64 m_goodBytes;
};
}
Q_DECLARE_METATYPE(Format)

void tst_UpdateFiles::decodesARecordLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("record");

    // Nine bytes from 17 characters: the first character always becomes 0x3A, whatever it is, and
    // the 16 digits after it give eight bytes; an unpaired last character is dropped.
    const QByteArray nine = hex("3A0300300002337A1E");
    QTest::newRow("odd length, every pair") << QByteArray(":0300300002337A1E") << nine;
    QTest::newRow("trailing space is the unpaired last character") << QByteArray(":0300300002337A1E ") << nine;
    QTest::newRow("first character is not looked at") << QByteArray("S0300300002337A1E") << nine;
    QTest::newRow("one character") << QByteArray(":") << hex("3A");
    QTest::newRow("two characters") << QByteArray(":0") << hex("3A");
    QTest::newRow("empty line, empty record") << QByteArray() << QByteArray();
}

void tst_UpdateFiles::decodesARecordLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, record);
    QCOMPARE(HexRecordFile::decodeLine(line).toHex(' '), record.toHex(' '));
    // recordLength has to agree using only the size: 17 and 18 characters give 9, one and two give
    // 1, and none gives 0.
    QCOMPARE(HexRecordFile::recordLength(line.size()), qint64(record.size()));
}

void tst_UpdateFiles::readsLinesAsText_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("total");

    // An end record of 6 bytes, a data record of 9; the total counts a line
    // that is no record too, and the pass stops there.
    const QByteArray end = ":00000001FF";
    const QByteArray data = ":0300300002337A1E";
    QTest::newRow("CR LF is one line end") << QByteArray(data + "\r\n" + end + "\r\n") << QStringList{data, end} << 15;
    QTest::newRow("last line without LF") << QByteArray(data + "\n" + end) << QStringList{data, end} << 15;
    QTest::newRow("empty line between records") << QByteArray(end + "\n\n" + end + "\n") << QStringList{end, "", end}
                                                << 12;
    // Ctrl-Z ends reading, so the data line after it is neither read nor counted, and only the end
    // record's 6 bytes remain.
    QTest::newRow("Ctrl-Z ends the file") << QByteArray(end + "\n\x1A" + data + "\n") << QStringList{end} << 6;
    // A CR without LF stays inside the line; the 23 characters then count as one record of 12
    // bytes.
    QTest::newRow("lone CR stays in the line") << QByteArray(end + "\r" + end + "\n") << QStringList{end + "\r" + end}
                                               << 12;
    QTest::newRow("empty file") << QByteArray() << QStringList{} << 0;
    // With 65535 characters before it, the CR is byte 65536 and the LF the next byte, so they fall
    // into different reads of a 64 KiB read-ahead yet still make one line end. The total is that
    // line's 32768 bytes, because counting stops at it.
    const QByteArray longLine(64 * 1024 - 1, '0');
    QTest::newRow("CR LF split by the read-ahead") << QByteArray(longLine + "\r\n" + end) << QStringList{longLine, end}
                                                   << 32768;
}

void tst_UpdateFiles::readsLinesAsText()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QFETCH(int, total);

    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    UpdateTextReader reader(buffer, content.size());
    QStringList read;
    QByteArray line;
    while (reader.readLine(line))
        read << QString::fromLatin1(line);
    QCOMPARE(read, lines);

    // Rewinds the same buffer for a second, separate pass by countFile.
    buffer.seek(0);
    const HexRecordFile::Count count = HexRecordFile::countFile(buffer);
    // When counting stops at a problem, the lines counted are those up to the problem's line;
    // otherwise they are all the lines read.
    const int counted = count.m_problem.isProblem() ? count.m_problem.m_line : lines.size();
    QCOMPARE(count.m_lines, counted);
    QCOMPARE(count.m_total, qint64(total));
}

void tst_UpdateFiles::readsAHexImage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("blocks");

    QTest::newRow("empty file, no blocks") << QByteArray() << QByteArray() << QString();
    // 0003 plus three bytes is a 5-byte block at 0, and 0001 plus one byte a 3-byte block at 5,
    // which together fill the 8-byte image.
    QTest::newRow("two blocks fill the image")
        << QByteArray("0003AABBCC0001DD") << hex("0003AABBCC0001DD") << QStringLiteral("0+5 5+3");
    // A trailing unpaired digit, a trailing line end and anything after Ctrl-Z are all ignored
    // without setting m_badDigit.
    QTest::newRow("seventh character left alone") << QByteArray("0001AA0") << hex("0001AA") << QStringLiteral("0+3");
    QTest::newRow("trailing line end left alone") << QByteArray("0001AA\r\n") << hex("0001AA") << QStringLiteral("0+3");
    QTest::newRow("Ctrl-Z ends the image") << QByteArray("0001AA\x1A" "0001BB") << hex("0001AA") << QStringLiteral("0+3");
}

void tst_UpdateFiles::readsAHexImage()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, image);
    QFETCH(QString, blocks);

    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    const HexImageFile::Result read = HexImageFile::read(buffer);
    QCOMPARE(read.m_image.toHex(' '), image.toHex(' '));
    QVERIFY(!read.m_badDigit.isValid());
    const HexImageBlocks::Walk walk = HexImageBlocks::walkBlocks(read.m_image);
    QCOMPARE(walk.m_problem, HexImageBlocks::Problem::None);
    QCOMPARE(blocksText(walk), blocks);
}

void tst_UpdateFiles::readsProgramCardRecords_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<int>("cutLength");

    // Records keep their 2-byte length prefix. In the cut-short row the second record declares 2
    // data bytes but carries 1, so it is dropped and m_cutLength reports 2; -1 means nothing was
    // cut, including a single byte too short to hold a length.
    QTest::newRow("two records") << hex("030001020302" "00AABB") << QList<QByteArray>{hex("0300010203"), hex("0200AABB")} << -1;
    QTest::newRow("cut-short record is not sent") << hex("0300010203" "0200AA") << QList<QByteArray>{hex("0300010203")} << 2;
    QTest::newRow("one byte left over") << hex("0200AABB" "07") << QList<QByteArray>{hex("0200AABB")} << -1;
    QTest::newRow("length 0 is a record") << hex("0000") << QList<QByteArray>{hex("0000")} << -1;
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{} << -1;
}

void tst_UpdateFiles::readsProgramCardRecords()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, records);
    QFETCH(int, cutLength);

    QList<QByteArray> read;
    for (const QByteArray &record : ProgramCardFile::records(content))
        read << QByteArray(record);
    QCOMPARE(read, records);

    const ProgramCardFile::Scan scan = ProgramCardFile::scan(content);
    QCOMPARE(scan.m_records, qint64(records.size()));
    QCOMPARE(scan.m_cutLength, cutLength);
}

void tst_UpdateFiles::refusesFilesThatCannotBeSent_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // Every refusal starts with the file's name, fw from /updates/fw, and ends with this sentence.
    const QString notSent = QStringLiteral(" The file was not sent.");
    QTest::newRow("image: lower-case digit") << Format::Image << QByteArray("0003aabbcc")
                                             << "fw: line 1, column 5: 'a' is not a hexadecimal digit (0-9, A-F)." + notSent;
    // The CR after six digits is at column 7; inside a hex image a line end is as wrong as any
    // other non-digit.
    QTest::newRow("image: CR LF inside the pairs") << Format::Image << QByteArray("0003AA\r\nBBCC")
                                                   << "fw: line 1, column 7: a line end is not a hexadecimal digit (0-9, A-F)." + notSent;
    QTest::newRow("image: control byte") << Format::Image << QByteArray("00\x01" "1AA")
                                         << "fw: line 1, column 3: the byte 0x01 is not a hexadecimal digit (0-9, A-F)." + notSent;
    // 262 blocks of 250 wire bytes make 65500, and a last block of 34+2 makes 36, exactly 65536;
    // two more digits add a byte over the limit.
    const QByteArray fullImage = imageOfOneBlock(248).repeated(262) + imageOfOneBlock(34);
    QTest::newRow("image: 65536 bytes fit") << Format::Image << fullImage << QString();
    QTest::newRow("image: over 65536 bytes") << Format::Image << QByteArray(fullImage + "00")
                                             << "fw: the image is longer than 65536 bytes." + notSent;
    // "0005" at image byte 3 declares 5 payload bytes, 7 with the field, but only 4 image bytes
    // follow from there; column 7 is where that block starts.
    QTest::newRow("image: block runs past the end") << Format::Image << QByteArray("0001AA0005BBCC")
                                                    << "fw: line 1, column 7: the block at image byte 3 declares 7 bytes with its length field, but only 4 bytes of image are left." + notSent;
    QTest::newRow("image: length field cut short") << Format::Image << QByteArray("0001AA00")
                                                   << "fw: line 1, column 7: the block at image byte 3 has only one byte of its 2-byte length field before the image ends." + notSent;
    // 248 payload bytes plus the 2-byte field make 250, the largest block allowed; 249 makes 251
    // and is refused.
    QTest::newRow("image: block of 250 bytes") << Format::Image << imageOfOneBlock(248) << QString();
    QTest::newRow("image: block of 251 bytes") << Format::Image << imageOfOneBlock(249)
                                               << "fw: line 1, column 1: the block at image byte 0 is 251 bytes long with its length field; at most 250 can be sent." + notSent;
    // Column 15 is the 'a' among the 17 characters of the second line.
    QTest::newRow("records: lower-case digit on line 2") << Format::Records << QByteArray(":00000001FF\n:0300300002337a1E\n")
                                                         << "fw: line 2, column 15: 'a' is not a hexadecimal digit (0-9, A-F)." + notSent;
    QTest::newRow("records: a space at the end") << Format::Records << QByteArray(":0300300002337A1E \n")
                                                 << "fw: line 1, column 18: a space is not a hexadecimal digit (0-9, A-F)." + notSent;
    QTest::newRow("records: a lone CR") << Format::Records << QByteArray(":00000001FF\r:00000001FF\n")
                                        << "fw: line 1, column 12: a carriage return (CR) is not a hexadecimal digit (0-9, A-F)." + notSent;
    QTest::newRow("records: no ':' first") << Format::Records << QByteArray(":00000001FF\nS0300300002337A1E\n")
                                           << "fw: line 2, column 1: an Intel HEX record starts with ':', not with 'S'." + notSent;
    QTest::newRow("records: a line of spaces") << Format::Records << QByteArray("  \n")
                                               << "fw: line 1, column 1: an Intel HEX record starts with ':', not with a space." + notSent;
    // A wrong checksum is reported at column 16, where its two digits begin, with both the found
    // and the needed value.
    QTest::newRow("records: wrong checksum") << Format::Records << QByteArray(":0300300002337A1F\n")
                                             << "fw: line 1, column 16: the checksum is 0x1F but the record's bytes need 0x1E." + notSent;
    // The length byte at column 2 has to match the data the line carries: 4 declared, 3 present.
    QTest::newRow("records: length byte says more") << Format::Records << QByteArray(":0400300002337A1E\n")
                                                    << "fw: line 1, column 2: the length byte says 4 data bytes, but the record carries 3." + notSent;
    QTest::newRow("records: type 06") << Format::Records << QByteArray(":00000006FA\n")
                                      << "fw: line 1, column 8: the record type 0x06 is none of 00 to 05." + notSent;
    // The eighteenth character has no partner and is reported here, where decodeLine above simply
    // drops it.
    QTest::newRow("records: an odd digit at the end") << Format::Records << QByteArray(":0300300002337A1E0")
                                                      << "fw: line 1, column 18: this last digit has no partner; a record's digits come in pairs." + notSent;
    // ":00000001" holds 4 bytes, one short of the minimum, and the column given is 10, just past
    // the last digit.
    QTest::newRow("records: too short for a record") << Format::Records << QByteArray(":00000001")
                                                     << "fw: line 1, column 10: the record ends after 4 bytes; a record has at least 5 (length, address, type and checksum)." + notSent;
    QTest::newRow("records: CR LF, blank lines, no last line end")
        << Format::Records << QByteArray(":0300300002337A1E\r\n\r\n\n:00000001FF") << QString();
    // Counting the leading 0x3A byte that decodeLine keeps, 244 data bytes make a record of 250
    // bytes and 245 make one of 251.
    const QByteArray record250 = UpdateFiles::intelHexLine(0x00, 0, QByteArray(244, '\0'));
    const QByteArray record251 = UpdateFiles::intelHexLine(0x00, 0, QByteArray(245, '\0'));
    QTest::newRow("echoed records: 250 bytes") << Format::RecordsEchoed << record250 << QString();
    QTest::newRow("echoed records: 251 bytes") << Format::RecordsEchoed << QByteArray(":00000001FF\n" + record251)
                                               << "fw: line 2: its record is 251 bytes long; at most 250 can be sent." + notSent;
    QTest::newRow("records without echo: 251 bytes") << Format::Records << record251 << QString();
    // 65533 is the most data a card record may declare; the message gives the record's number and
    // its offset, 5 here after a first record of 2+3 bytes.
    QTest::newRow("card: 65533 data bytes") << Format::ProgramCard << programCardRecord(65533) << QString();
    QTest::newRow("card: 65534 data bytes") << Format::ProgramCard << QByteArray(programCardRecord(3) + programCardRecord(65534))
                                            << "fw: record 2 at byte 5 declares 65534 data bytes; a record holds at most 65533." + notSent;
    // A tail cut short is not sent, so its declared 65535 is never refused.
    QTest::newRow("card: cut-short oversize tail") << Format::ProgramCard << QByteArray(programCardRecord(3) + programCardRecord(65535).left(100))
                                                   << QString();
}

void tst_UpdateFiles::refusesFilesThatCannotBeSent()
{
    QFETCH(Format, format);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    const QString path = QStringLiteral("/updates/fw");
    QString refusal;
    // Each format is read by its own reader and judged by its own check.
    switch (format) {
    case Format::Image:
        refusal = UpdateFileCheck::hexImage(path, HexImageFile::read(buffer));
        break;
    case Format::RecordsEchoed:
        refusal = UpdateFileCheck::hexRecords(path, HexRecordFile::countFile(buffer), UpdateFileCheck::kEchoedRecordLimit);
        break;
    case Format::Records:
        refusal = UpdateFileCheck::hexRecords(path, HexRecordFile::countFile(buffer), UpdateFileCheck::kNoRecordLimit);
        break;
    case Format::ProgramCard:
        refusal = UpdateFileCheck::programCard(path, ProgramCardFile::scan(content), content.size());
        break;
    }
    QCOMPARE(refusal, message);
}

void tst_UpdateFiles::readErrorIsNoEndOfFile_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("hex image") << Format::Image << UpdateFiles::hexImageFile(3000);
    QTest::newRow("hex records") << Format::Records << UpdateFiles::intelHexFile(1000);
    QTest::newRow("program card") << Format::ProgramCard << UpdateFiles::programCardFile(300);
}

// What came before the failure is refused, never sent as a shorter file.
void tst_UpdateFiles::readErrorIsNoEndOfFile()
{
    QFETCH(Format, format);
    QFETCH(QByteArray, content);
    // The content has to be longer than the 20480 good bytes, so the failure falls inside the file
    // and not at its end.
    QVERIFY(content.size() > 20480);

    FailingFile file(content, 20480);
    const QString path = QStringLiteral("/updates/fw");
    QString refusal;
    switch (format) {
    case Format::Image:
        refusal = UpdateFileCheck::hexImage(path, HexImageFile::read(file));
        break;
    case Format::Records:
    case Format::RecordsEchoed:
        // Echoed and plain records share one case, because only the read failure is under test.
        refusal = UpdateFileCheck::hexRecords(path, HexRecordFile::countFile(file), UpdateFileCheck::kNoRecordLimit);
        break;
    case Format::ProgramCard: {
        ReadFailure failure;
        const QByteArray read = ProgramCardFile::read(file, failure);
        // On failure the card reader returns nothing at all, and the failure it fills in produces
        // the refusal.
        QVERIFY(read.isEmpty());
        refusal = UpdateFileCheck::readFailed(path, failure);
        break;
    }
    }
    // Every reader reports the same 20480 bytes that FailingFile gave before failing, together
    // with the error string it set.
    QCOMPARE(refusal, QStringLiteral("fw: reading it failed after 20480 bytes: Input/output error. The file was not sent."));
}

// Files of the system that are no files to send: one whose reading fails at
// once though it says it is empty, and a device that reads as empty.
void tst_UpdateFiles::systemFilesAreRefusedByEveryKind()
{
#if defined(Q_OS_LINUX)
    // The refusal starts with the last part of the path only, as "fw" does above.
    const QString path = QStringLiteral("/proc/self/mem");
    const QString refusal = QStringLiteral("mem: reading it failed after 0 bytes: Input/output error. The file was not sent.");
#elif defined(Q_OS_WIN)
    const QString path = QStringLiteral("\\\\.\\NUL");
    const QString refusal = QStringLiteral("NUL: it is a path in Windows' device namespace, not a regular file. The file was not sent.");
#else
    QSKIP("No such file on this host");
#endif
    // Every registered kind has to refuse in prepareTransfer with the same message, whatever its
    // file format.
    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        const PreparedTransfer transfer = kind->prepareTransfer(path);
        QVERIFY2(!transfer.isReady(), qPrintable(kind->name()));
        QCOMPARE(transfer.m_refusal, refusal);
    }
}

void tst_UpdateFiles::recognisesEachFormat_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("format");  // -1: none

    const QByteArray card = UpdateFiles::programCardFile(3);
    QTest::newRow("hex image") << UpdateFiles::hexImageFile(3) << int(UpdateFileFormat::HexImage);
    // Recognition accepts lower-case digits and a trailing CR LF, although the checks above refuse
    // or ignore them, so recognising a format is looser than checking it.
    QTest::newRow("hex image in lower case, CR LF at the end")
        << QByteArray(UpdateFiles::hexImageFile(3).toLower() + "\r\n") << int(UpdateFileFormat::HexImage);
    QTest::newRow("Intel HEX") << UpdateFiles::intelHexFile(3) << int(UpdateFileFormat::HexRecords);
    // A junk line after a good record does not stop the file from being recognised as Intel HEX.
    QTest::newRow("Intel HEX with a bad line further on")
        << QByteArray(UpdateFiles::intelHexFile(1) + "junk\n") << int(UpdateFileFormat::HexRecords);
    QTest::newRow("Intel HEX in lower case") << UpdateFiles::intelHexFile(3).toLower() << int(UpdateFileFormat::HexRecords);
    QTest::newRow("program card") << card << int(UpdateFileFormat::ProgramCard);
    // One extra byte after the card records leaves no format, although the record reader itself
    // ignores such a byte.
    QTest::newRow("program card with a tail") << QByteArray(card + "\x05") << -1;
    QTest::newRow("text") << QByteArray("Hello, racer!\n") << -1;
    QTest::newRow("lines without ':'") << QByteArray("0300300002337A1E\n00000001FF\n") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void tst_UpdateFiles::recognisesEachFormat()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);

    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);
    const std::optional<UpdateFileFormat> found = UpdateFileLook::recognise(file);
    // An empty optional maps to -1 so it can be compared with the table's column.
    QCOMPARE(found ? int(*found) : -1, format);
}

// A file that is no update file is refused from what is read before its first
// bad character, not after the whole file went through memory.
void tst_UpdateFiles::stopsReadingAtTheFirstBadCharacter()
{
    // The bad 'G' is the second character and 131070 digits follow; the position shows that
    // reading stopped within the first 64 KiB.
    QByteArray image = "0G" + QByteArray(131070, '0');
    QBuffer imageFile(&image);
    imageFile.open(QIODevice::ReadOnly);
    QCOMPARE(HexImageFile::read(imageFile).m_badDigit.m_column, 2);
    QVERIFY2(imageFile.pos() <= 64 * 1024, qPrintable(QString::number(imageFile.pos())));

    QByteArray records = ":0G\n" + QByteArray(":00000001FF\n").repeated(100000);
    QBuffer recordFile(&records);
    recordFile.open(QIODevice::ReadOnly);
    const HexRecordFile::Count count = HexRecordFile::countFile(recordFile);
    QCOMPARE(count.m_problem.m_line, 1);
    QCOMPARE(count.m_lines, 1);
    QVERIFY2(recordFile.pos() <= 64 * 1024, qPrintable(QString::number(recordFile.pos())));
}

QTEST_GUILESS_MAIN(tst_UpdateFiles)
