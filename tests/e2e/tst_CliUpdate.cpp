// lumetra-cli against lumetra-sim over a pseudo-terminal, in real time.
#include "support/CliProcess.h"
#include "support/PseudoTerminal.h"
#include "support/SimulatorProcess.h"
#include "support/TestFiles.h"
#include "support/UpdateFiles.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/serial/QtSerialPort.h"
#include "LumetraVersion.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How the refused file is made: Content writes the bytes given, Sparse sizes an empty file to the
// length given, Folder makes a folder, NamedPipe makes a FIFO, and SystemFile uses the given text
// as an existing path in place of the test's own file.
enum class Fixture { Content, Sparse, Folder, NamedPipe, SystemFile };

// The records of a program-card file as lumetra-sim logs them, in hex.
QList<QByteArray> recordsOf(const QByteArray &file)
{
    // Upper-case hex of each record, so that the list can be compared line by line with the log.
    QList<QByteArray> records;
    for (const QByteArray &record : UpdateFiles::cardRecordsOf(file))
        records << record.toHex().toUpper();
    return records;
}

// Closes a descriptor when the test ends, however it ends.
struct Descriptor {
    ~Descriptor()
    {
        // Only a descriptor that was opened is closed.
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
};

// What keeps the probe from the terminal: a program holding it open through QtSerialPort, a
// descriptor set to exclusive use with TIOCEXCL, or permission bits that deny the prober.
enum class Holder { QtProgram, ExclusiveUse, NoOne };
// Who runs the probe: this test's user, or where that is the administrator,
// who opens every device, nobody.
enum class Prober { Unprivileged, ThisUser };
}
// These declarations let the enumerations be the types of test columns.
Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(Prober)

class tst_CliUpdate : public QObject
{
    Q_OBJECT

private slots:
    void eachFamilyAgainstALateDevice_data();
    void eachFamilyAgainstALateDevice();
    void failureNamesWhereTheTransferStopped_data();
    void failureNamesWhereTheTransferStopped();
    void refusedFilesSendNothing_data();
    void refusedFilesSendNothing();
    void programCardTailIsNotSentAndSaidSo();
    void slowestDevicesStillUpdate_data();
    void slowestDevicesStillUpdate();
    void nothingAnsweringIsAFailure();
    void probeSaysWhyThePortWouldNotOpen_data();
    void probeSaysWhyThePortWouldNotOpen();
    void probeTellsWhetherTheVersionWasRead_data();
    void probeTellsWhetherTheVersionWasRead();
    void simulatorRefusesASecondEcho();
    void simulatorArguments_data();
    void simulatorArguments();
};

// Each family of procedures against a device that answers 10 ms late, its
// bytes paced at the baud rate, with one fault in mid-transfer. The log holds
// the units the device accepted, in order.
void tst_CliUpdate::eachFamilyAgainstALateDevice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("said");
    // The units the log must hold, in order, and nothing after them.
    QTest::addColumn<QByteArrayList>("accepted");

    const QByteArray card = UpdateFiles::programCardFile(6);
    const QByteArray hexRecords = ":0300300002337A1E\n:02003300AABB66\n:00000001FF\n";
    const QByteArrayList records{"3A0300300002337A1E", "3A02003300AABB66", "3A00000001FF"};
    // The first unit is answered and the next goes unanswered once; what happens next depends on
    // the kind.
    const QStringList secondRecordUnanswered{"--faults-after", "1", "--silent-records", "1"};

    // The program card sends the unanswered record again, so the log holds each record of the card
    // exactly once.
    QTest::newRow("program card: a record unanswered is sent again")
        << "program-card" << card << secondRecordUnanswered << 0 << QByteArray("Successfull") << recordsOf(card);
    // The expansion unit sends the file again from its first line, so the first record is logged
    // twice before the rest.
    QTest::newRow("expansion unit: a record unanswered starts the file over")
        << "expansion" << hexRecords << secondRecordUnanswered << 0 << QByteArray("SUCCESSFULL")
        << QByteArrayList{records[0], records[0], records[1], records[2]};
    QTest::newRow("kind 4: a record unanswered is sent again")
        << "4" << hexRecords << secondRecordUnanswered << 0 << QByteArray("SUCCESSFULL") << records;
    // With no fault, the image is logged as its two blocks.
    QTest::newRow("kind 3 at 1200 baud") << "3" << QByteArray("0003AABBCC0001DD") << QStringList() << 0
                                         << QByteArray("SUCCESSFULL") << QByteArrayList{"0003AABBCC", "0001DD"};
    // The update fails with exit code 1, and only the first block is accepted.
    QTest::newRow("kind 1: a CRC error ends the update")
        << "1" << QByteArray("0003AABBCC0001DD") << QStringList{"--faults-after", "1", "--crc-errors", "1"} << 1
        << QByteArray("Update Error: Data transfer crc error!") << QByteArrayList{"0003AABBCC"};
}

void tst_CliUpdate::eachFamilyAgainstALateDevice()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, fault);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, said);
    QFETCH(QByteArrayList, accepted);
    QTemporaryDir dir;
    const QString updatePath = writeFile(dir.filePath(QStringLiteral("firmware")), file);
    const QString logPath = dir.filePath(QStringLiteral("accepted.log"));

    // --baud-pace paces lumetra-sim's bytes at the baud rate, and every reply comes 10 ms late.
    SimulatorProcess sim(QStringList{"--kind", kind, "--baud-pace", "--reply-delay", "10", "--record-log", logPath} + fault);
    QVERIFY(!sim.path.isEmpty());
    CliProcess cli({QStringLiteral("update"), QStringLiteral("--kind"), kind, QStringLiteral("--port"), sim.path,
                    QStringLiteral("--yes"), updatePath});
    QVERIFY(cli.finished);
    const QByteArray errors = cli.process.readAllStandardError();
    QVERIFY2(cli.process.exitCode() == exitCode, errors.constData());
    QVERIFY2(errors.contains(said), errors.constData());
    // On success, the last line on the error stream must be the summary in its fixed form.
    if (exitCode == 0) {
        const QRegularExpression summary(QStringLiteral("^Sent \\d+ bytes in \\d+\\.\\d s, \\d+\\.\\d\\d kB/s$"));
        QVERIFY2(summary.match(QString::fromLatin1(errors.trimmed().split('\n').constLast())).hasMatch(),
                 errors.constData());
    }
    // lumetra-sim is stopped before its log is read.
    sim.stop();

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Taking one piece more than expected requires an empty piece after the expected units, so the
    // log ends with them and holds nothing further.
    QCOMPARE(log.readAll().split('\n').mid(0, accepted.size() + 1), accepted + QByteArrayList{""});
}

void tst_CliUpdate::failureNamesWhereTheTransferStopped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("fault");
    // The device's failure text, where the transfer stopped, and what to do.
    QTest::addColumn<QByteArray>("said");

    const QByteArray image = "0003AABBCC0001DD";
    const QByteArray hexRecords = ":0300300002337A1E\n:02003300AABB66\n:00000001FF\n";
    const QByteArray gone = "lumetra-cli update: The device was disconnected. Connect it again and run the same "
                            "command to send the file from the start.\n";
    const QByteArray silent = "lumetra-cli update: The device stopped answering. Check that it is powered and that "
                              "its cable is in firmly, then run the same command to send the file from the start.\n";
    const QByteArray refused = "lumetra-cli update: The device did not accept what was sent. Check that the file "
                               "is the one made for this device and that --kind names it, then run the command "
                               "again.\n";
    // In each row, the device's text comes first, then the line naming where the transfer stopped,
    // then the advice.
    QTest::newRow("kind 1: the second block fails its check")
        << "1" << image << QStringList{"--faults-after", "1", "--crc-errors", "1"}
        << "Update Error: Data transfer crc error!\n"
           "lumetra-cli update: The update failed at block 2 of 2. The device had accepted up to block 1.\n"
               + refused;
    QTest::newRow("program card: the second record never acknowledged")
        << "2" << UpdateFiles::programCardFile(3) << QStringList{"--faults-after", "1", "--silent-records", "4"}
        << "Update Error: Data transfer no ack! (record 2 at file byte 42)\n"
           "lumetra-cli update: The update failed at record 2 of 3. The device had accepted up to record 1.\n"
               + silent;
    QTest::newRow("kind 3: unplugged after the first block")
        << "3" << image << QStringList{"--unplug-after", "1"}
        << "Update Error: Data transfer no ack!\n"
           "lumetra-cli update: The update failed at block 2 of 2. The device had accepted up to block 1.\n"
               + gone;
    QTest::newRow("kind 4: unplugged after two records")
        << "4" << hexRecords << QStringList{"--unplug-after", "2"}
        << "Update Error: Data transfer no ack!\n"
           "lumetra-cli update: The update failed at record 3 of 3. The device had accepted up to record 2.\n"
               + gone;
    QTest::newRow("expansion unit: unplugged after two records, while it starts the file over")
        << "5" << hexRecords << QStringList{"--unplug-after", "2"}
        << "Update Error: TX=0xd6, TX Timeover!\n"
           "lumetra-cli update: The update failed at record 3 of 3. The device had accepted up to record 2.\n"
               + gone;
    QTest::newRow("expansion unit: the second record refused five times")
        << "5" << hexRecords << QStringList{"--faults-after", "1", "--wrong-replies", "5"}
        << "Update Error: Data transfer no ack!\n"
           "lumetra-cli update: The update failed at record 2 of 3. The device had accepted up to record 1.\n"
               + refused;
    // With its entry answered 1500 ms late, the expansion unit fails before any record, while it
    // is being readied.
    QTest::newRow("expansion unit: its entry answered too late")
        << "5" << hexRecords << QStringList{"--entry-delay", "1500"}
        << "Update Error: TX=0xd6, TX Timeover!\n"
           "lumetra-cli update: The update failed before record 1 of 3, while the device was being readied; "
           "nothing of the file was sent.\n"
               + silent;
}

// The box's text is the device's, as the window shows it; the line after it
// names the block or record that was going out.
void tst_CliUpdate::failureNamesWhereTheTransferStopped()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, fault);
    QFETCH(QByteArray, said);
    QTemporaryDir dir;
    const QString updatePath = writeFile(dir.filePath(QStringLiteral("firmware")), file);

    // No reply delay or log is set here; only the fault matters.
    SimulatorProcess sim(QStringList{"--kind", kind} + fault);
    QVERIFY(!sim.path.isEmpty());
    const CliRun run = runCli({QStringLiteral("update"), QStringLiteral("--kind"), kind, QStringLiteral("--port"),
                               sim.path, QStringLiteral("--yes"), updatePath});
    sim.stop();

    QCOMPARE(run.exitCode, 1);
    // With a newline put in front, the match holds even when the device's text begins the error
    // stream. It also requires "lumetra-cli update: " at the start of the line that text begins.
    QVERIFY2(("\n" + run.err).endsWith("\nlumetra-cli update: " + said), run.err.constData());
}

void tst_CliUpdate::refusedFilesSendNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QByteArray>("content");  // the file's bytes, or its length for an empty sparse file
    QTest::addColumn<QString>("refusal");

    const QString notSent = QStringLiteral(" The file was not sent.");
    // A FIFO with no writer would block any program that opens it to read, so this row also shows
    // the refusal comes without reading it.
    QTest::newRow("program card: a named pipe nobody writes")
        << "program-card" << Fixture::NamedPipe << QByteArray() << "fw: it is a named pipe (FIFO), not a regular file." + notSent;
    QTest::newRow("kind 1: a folder") << "1" << Fixture::Folder << QByteArray()
                                      << "fw: it is a folder, not a regular file." + notSent;
    // A sparse file one byte over the stated bound, so nothing large is written to disk.
    QTest::newRow("kind 3: one byte over the image's bound")
        << "3" << Fixture::Sparse << QByteArray("131075")
        << "fw: the file is 131075 bytes long; a hex image file is at most 131074 bytes." + notSent;
    QTest::newRow("kind 4: one byte over 32 MiB")
        << "4" << Fixture::Sparse << QByteArray("33554433")
        << "fw: the file is 33554433 bytes long; an Intel HEX file is at most 33554432 bytes." + notSent;
    // One byte more than 4294967295, the largest program-card length the message allows.
    QTest::newRow("program card: 4 GiB")
        << "program-card" << Fixture::Sparse << QByteArray("4294967296")
        << "fw: the file is 4294967296 bytes long; a program-card file is at most 4294967295 bytes." + notSent;
    QTest::newRow("program card: a picture, no whole record")
        << "program-card" << Fixture::Content << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16)
        << "fw: the file holds no whole record to send: its first record declares 20617 data bytes, but only 14 "
           "follow its length field." + notSent;
    QTest::newRow("program card: an empty file")
        << "program-card" << Fixture::Content << QByteArray()
        << "fw: the file holds no whole record to send: it is empty." + notSent;
    // The lower-case 'a' of "7a1e" is the one refused, named by its line and column.
    QTest::newRow("expansion unit: a bad character on line 1")
        << "expansion" << Fixture::Content << QByteArray(":0300300002337a1e\n:00000001FF\n")
        << "fw: line 1, column 15: 'a' is not a hexadecimal digit (0-9, A-F)." + notSent;

    // Intel HEX the devices would refuse once their flashing had begun.
    QTest::newRow("expansion unit: lines without ':'")
        << "5" << Fixture::Content << QByteArray("0300300002337A1E\r\n00000001FF\r\n")
        << "fw: line 1, column 1: an Intel HEX record starts with ':', not with '0'." + notSent;
    QTest::newRow("expansion unit: a wrong checksum on line 2")
        << "5" << Fixture::Content << QByteArray(":0300300002337A1E\r\n:02003300AABB67\r\n:00000001FF\r\n")
        << "fw: line 2, column 14: the checksum is 0x67 but the record's bytes need 0x66." + notSent;

    // Files made for another kind.
    const QString hexForAdaptorKinds = "kind 4 (ESC model MIRDA) or kind 5 (Expansion unit)";
    QTest::newRow("expansion unit: a hex image")
        << "5" << Fixture::Content << UpdateFiles::hexImageFile(4)
        << "fw: it is a hex image file, for kind 1 (Model VEX1) or kind 3 (ESC model SOLTRAX); the Expansion unit "
           "takes an Intel HEX file." + notSent;
    QTest::newRow("kind 4: a program-card file")
        << "4" << Fixture::Content << UpdateFiles::programCardFile(3)
        << "fw: it is a program-card file, for kind 2 (Program card); the ESC model MIRDA takes an Intel HEX file."
               + notSent;
    QTest::newRow("kind 1: Intel HEX")
        << "1" << Fixture::Content << UpdateFiles::intelHexFile(4)
        << "fw: it is an Intel HEX file, for " + hexForAdaptorKinds + "; the Model VEX1 takes a hex image file."
               + notSent;
    QTest::newRow("program card: Intel HEX")
        << "2" << Fixture::Content << UpdateFiles::intelHexFile(600)
        << "fw: it is an Intel HEX file, for " + hexForAdaptorKinds + "; the Program card takes a program-card file."
               + notSent;
    QTest::newRow("program card: a hex image")
        << "2" << Fixture::Content << UpdateFiles::hexImageFile(2000)
        << "fw: it is a hex image file, for kind 1 (Model VEX1) or kind 3 (ESC model SOLTRAX); the Program card "
           "takes a program-card file." + notSent;

    // A path whose reading fails at its first byte; the refusal names the file by its last
    // component and gives the system's error text.
    QTest::newRow("expansion unit: a file whose reading fails")
        << "5" << Fixture::SystemFile << QByteArray("/proc/self/mem")
        << "mem: reading it failed after 0 bytes: Input/output error." + notSent;
}

// Each is refused before lumetra-cli opens the port: the device, there to
// take whatever comes, accepts nothing, and a named pipe holds nothing up.
void tst_CliUpdate::refusedFilesSendNothing()
{
    QFETCH(QString, kind);
    QFETCH(Fixture, fixture);
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fw"));
    switch (fixture) {
    case Fixture::Content:
        writeFile(path, content);
        break;
    case Fixture::Sparse: {
        QFile file(path);
        // Resizing the new empty file gives it the row's length without writing the bytes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(content.toLongLong()));
        break;
    }
    case Fixture::Folder:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fw")));
        break;
    case Fixture::NamedPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Fixture::SystemFile:
        // The path is replaced by the system file's, so no file is made in the folder.
        path = QString::fromLatin1(content);
        break;
    }
    const QString logPath = dir.filePath(QStringLiteral("accepted.log"));
    SimulatorProcess sim({QStringLiteral("--kind"), kind, QStringLiteral("--record-log"), logPath});
    QVERIFY(!sim.path.isEmpty());

    // Even with --trace, the error stream must hold the refusal line alone.
    CliProcess cli({QStringLiteral("update"), QStringLiteral("--kind"), kind, QStringLiteral("--port"), sim.path,
                    QStringLiteral("--trace"), QStringLiteral("--yes"), path});
    QVERIFY(cli.finished);
    const CliRun run = cli.result();
    QVERIFY(sim.stop());

    // Exit code 2 marks a refused file, apart from the 1 of a failed transfer.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(QString::fromUtf8(run.err), "lumetra-cli update: " + refusal + "\n");
    // An empty log means the device accepted nothing.
    QCOMPARE(readFile(logPath), QByteArray());

    // A dry run with no port refuses in the same words, without the prefix, on the output stream.
    const CliRun dryRun = runCli({QStringLiteral("update"), QStringLiteral("--kind"), kind, QStringLiteral("--dry-run"), path});
    QCOMPARE(dryRun.exitCode, 2);
    QCOMPARE(QString::fromUtf8(dryRun.out), refusal + "\n");
}

// What follows the last whole record is not sent, and lumetra-cli says so
// before the transfer and in its summary, which counts what went out.
void tst_CliUpdate::programCardTailIsNotSentAndSaidSo()
{
    QTemporaryDir dir;
    const QByteArray records = UpdateFiles::programCardFile(2);
    // Two whole records followed by three bytes that make no whole record.
    const QString path = writeFile(dir.filePath(QStringLiteral("card.upd")), records + QByteArray("\x10\x00\xAA", 3));
    const QString logPath = dir.filePath(QStringLiteral("accepted.log"));
    // The tail starts at byte 85, right after the two records' 85 bytes.
    const QByteArray note = "3 byte(s) after the last whole record, from file byte 85 on, are not sent\n";

    const CliRun dryRun = runCli({QStringLiteral("update"), QStringLiteral("--kind"), QStringLiteral("2"),
                                  QStringLiteral("--dry-run"), path});
    QCOMPARE(dryRun.exitCode, 0);
    QVERIFY2(dryRun.out.contains("2 records, 85 bytes\n") && dryRun.out.contains(note), dryRun.out.constData());

    SimulatorProcess sim({QStringLiteral("--kind"), QStringLiteral("program-card"), QStringLiteral("--record-log"), logPath});
    QVERIFY(!sim.path.isEmpty());
    const CliRun run = runCli({QStringLiteral("update"), QStringLiteral("--kind"), QStringLiteral("2"),
                               QStringLiteral("--port"), sim.path, QStringLiteral("--yes"), path});
    QVERIFY(sim.stop());

    QCOMPARE(run.exitCode, 0);
    // The note comes before anything else on the error stream.
    QVERIFY2(run.err.startsWith(note), run.err.constData());
    // The summary counts the 85 bytes that went out, not the file's 88, and the note is repeated
    // as the final line.
    const QRegularExpression summary(QStringLiteral("\nSent 85 bytes in \\d+\\.\\d s, \\d+\\.\\d\\d kB/s\n%1$")
                                         .arg(QRegularExpression::escape(QString::fromLatin1(note.trimmed()))));
    QVERIFY2(summary.match(QString::fromLatin1(run.err)).hasMatch(), run.err.constData());
    // The log holds the two records and then ends.
    QCOMPARE(readFile(logPath).split('\n').mid(0, 3), recordsOf(records) + QByteArrayList{""});
}

// Devices that answer as late as the monitor still takes them for connected:
// kind 4 within 500 ms of its poll, the expansion unit within 150 ms of its
// probe and, arming its loader, 250 ms after each 0xD6, the program card
// within 500 ms of its probe. Each gets every record once.
void tst_CliUpdate::slowestDevicesStillUpdate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lateness");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("said");

    const QByteArray hexRecords = ":0300300002337A1E\n:02003300AABB66\n:00000001FF\n";
    // 450 ms stays within kind 4's 500 ms.
    QTest::newRow("kind 4, every answer 450 ms late")
        << "4" << QStringList{"--reply-delay", "450"} << hexRecords << QByteArray("SUCCESSFULL");
    // 140 ms stays within the probe's 150 ms, and 250 ms after each 0xD6 is the most the loader
    // gets.
    QTest::newRow("expansion unit, 140 ms late, each 0xD6 250 ms")
        << "expansion" << QStringList{"--reply-delay", "140", "--entry-delay", "250"} << hexRecords
        << QByteArray("SUCCESSFULL");
    // 400 ms stays within the program card's 500 ms.
    QTest::newRow("program card, every answer 400 ms late")
        << "program-card" << QStringList{"--reply-delay", "400"} << UpdateFiles::programCardFile(3) << QByteArray("Successfull");
}

void tst_CliUpdate::slowestDevicesStillUpdate()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lateness);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, said);
    QTemporaryDir dir;
    const QString updatePath = writeFile(dir.filePath(QStringLiteral("firmware")), file);
    const QString logPath = dir.filePath(QStringLiteral("accepted.log"));

    SimulatorProcess sim(QStringList{"--kind", kind, "--baud-pace", "--record-log", logPath} + lateness);
    QVERIFY(!sim.path.isEmpty());
    CliProcess cli({QStringLiteral("update"), QStringLiteral("--kind"), kind, QStringLiteral("--port"), sim.path,
                    QStringLiteral("--yes"), updatePath});
    QVERIFY(cli.finished);
    const QByteArray errors = cli.process.readAllStandardError();
    QVERIFY2(cli.process.exitCode() == 0, errors.constData());
    QVERIFY2(errors.contains(said), errors.constData());
    sim.stop();

    // Every kind but the program card is sent hexRecords, so these are its three lines in the
    // log's form.
    const QByteArrayList records = kind == QLatin1String("program-card") ? recordsOf(file) : QByteArrayList{
        "3A0300300002337A1E", "3A02003300AABB66", "3A00000001FF"};
    // The whole log must equal each record once, in order, with nothing before, repeated or after.
    QCOMPARE(readFile(logPath), records.join('\n') + '\n');
}

void tst_CliUpdate::nothingAnsweringIsAFailure()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("card.upd")), UpdateFiles::programCardFile(1));

    // --silent makes lumetra-sim answer nothing at all.
    SimulatorProcess sim({QStringLiteral("--kind"), QStringLiteral("program-card"), QStringLiteral("--silent")});
    CliProcess cli({QStringLiteral("update"), QStringLiteral("--kind"), QStringLiteral("2"), QStringLiteral("--port"), sim.path,
                    QStringLiteral("--yes"), path});
    QVERIFY(cli.finished);
    // A device that never answers ends the update with exit code 1, as any failed transfer does.
    QCOMPARE(cli.process.exitCode(), 1);
    QVERIFY(cli.process.readAllStandardError().contains("did not answer"));
    sim.stop();
}

void tst_CliUpdate::probeSaysWhyThePortWouldNotOpen_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<QString>("alias");  // the name the probe is given; %1 is the terminal's path
    QTest::addColumn<Prober>("prober");
    QTest::addColumn<QByteArray>("advice");
    QTest::addColumn<QByteArray>("wrongAdvice");

    const QByteArray inUse("the port is in use by another program");
    const QByteArray group("sudo usermod -aG dialout $USER");
    // The prober who is not this test's user where the test runs as administrator.
    const auto other = Prober::Unprivileged;
    QTest::newRow("held by a program that locked it") << Holder::QtProgram << "%1" << other << inUse << group;
    QTest::newRow("taken by a program for its exclusive use") << Holder::ExclusiveUse << "%1" << other << inUse << group;
    // Permission denied must bring the advice on the dialout group and never the claim that the
    // port is in use.
    QTest::newRow("not this user's to open") << Holder::NoOne << "%1" << other << group << inUse;
    // Another Lumetra updating the device through its own name of it: the
    // probe must not reset the line under that update.
    QTest::newRow("held under another name") << Holder::QtProgram << "/%1" << Prober::ThisUser << inUse << group;
    QTest::newRow("held under another name, by another user")
        << Holder::QtProgram << "/%1" << other << inUse << group;
}

// An administrator opens every device and may take a terminal another
// program holds for itself, so the test then runs lumetra-cli as nobody
// where the row asks for another user.
void tst_CliUpdate::probeSaysWhyThePortWouldNotOpen()
{
    QFETCH(Holder, holder);
    QFETCH(QString, alias);
    QFETCH(Prober, prober);
    QFETCH(QByteArray, advice);
    QFETCH(QByteArray, wrongAdvice);
    PseudoTerminal terminal;
    QVERIFY(!terminal.path.isEmpty());
    const QByteArray device = QFile::encodeName(terminal.path);
    const QString name = alias.arg(terminal.path);
    const bool administrator = ::geteuid() == 0;
    // nobody runs lumetra-cli only when the test is administrator and the row asks for another
    // user; otherwise this test's user runs it.
    const auto user = administrator && prober == Prober::Unprivileged ? CliProcess::User::Nobody
                                                                      : CliProcess::User::Tester;

    std::unique_ptr<QtSerialPort> lockedByQt;
    Descriptor exclusive;
    // The terminal is first made open to every user, so only the holder chosen below keeps the
    // probe out.
    QCOMPARE(::chmod(device.constData(), 0666), 0);
    switch (holder) {
    case Holder::QtProgram:
        // The port stays open until the test ends, when the pointer releases it.
        lockedByQt = QtSerialPort::open(terminal.path);
        QVERIFY(lockedByQt);
        break;
    case Holder::ExclusiveUse:
        exclusive.fd = ::open(device.constData(), O_RDWR | O_NOCTTY);
        QVERIFY(exclusive.fd >= 0);
        // Exclusive mode makes further opens of the terminal fail, except for an administrator.
        QCOMPARE(::ioctl(exclusive.fd, TIOCEXCL), 0);
        break;
    case Holder::NoOne:
        // An administrator keeps the owner's access, which still shuts out nobody; any other user
        // shuts out even itself with no permission bits at all.
        QCOMPARE(::chmod(device.constData(), administrator ? 0600 : 0000), 0);
        break;
    }

    const CliRun run = runCli({QStringLiteral("probe"), QStringLiteral("--kind"), QStringLiteral("expansion"),
                               QStringLiteral("--port"), name},
                              user);
    QCOMPARE(run.exitCode, 1);
    // The message names the port exactly as it was given, the alias included.
    QVERIFY2(run.err.startsWith("lumetra-cli probe: cannot open " + QFile::encodeName(name) + ": "),
             run.err.constData());
    QVERIFY2(run.err.contains(advice), run.err.constData());
    QVERIFY2(!run.err.contains(wrongAdvice), run.err.constData());
}

void tst_CliUpdate::probeTellsWhetherTheVersionWasRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("printed");
    QTest::addColumn<QByteArray>("said");

    QTest::newRow("expansion unit: its version") << "expansion" << QStringList() << 0 << QByteArray(" 1. 2. A.07\n")
                                                 << QByteArray();
    // A version cut short fails the probe with exit code 1. The device's read error comes first,
    // then the line saying the probe was answered but the version was not read.
    QTest::newRow("expansion unit: version cut short")
        << "expansion" << QStringList{"--short-version"} << 1 << QByteArray()
        << QByteArray("Read Error: TX=0xd7, TX Overtime!\nlumetra-cli probe: the device answered its probe, but its "
                      "firmware version could not be read\n");
    // The program card has no version to read; the probe prints "connected" and succeeds.
    QTest::newRow("program card: no version to read") << "program-card" << QStringList() << 0
                                                       << QByteArray("connected\n") << QByteArray();
}

void tst_CliUpdate::probeTellsWhetherTheVersionWasRead()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fault);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, printed);
    QFETCH(QByteArray, said);

    SimulatorProcess sim(QStringList{"--kind", kind, "--reply-delay", "10"} + fault);
    QVERIFY(!sim.path.isEmpty());
    CliProcess cli({QStringLiteral("probe"), QStringLiteral("--kind"), kind, QStringLiteral("--port"), sim.path});
    QVERIFY(cli.finished);
    sim.stop();

    QCOMPARE(cli.process.exitCode(), exitCode);
    QCOMPARE(cli.process.readAllStandardOutput(), printed);
    // An empty expected text matches any error stream, so those rows check only the exit code and
    // the output stream.
    QVERIFY(cli.process.readAllStandardError().endsWith(said));
}

// The kinds behind the maker's adaptor already play it and its echo.
void tst_CliUpdate::simulatorRefusesASecondEcho()
{
    // Each kind that already echoes must refuse --echo with exit code 2 and one line on the error
    // stream.
    for (const DeviceKind *kind : DeviceKindRegistry::echoing()) {
        const QString number = QString::number(kind->number());
        QProcess sim;
        sim.start(QStringLiteral(LUMETRA_SIM), {QStringLiteral("--kind"), number, QStringLiteral("--echo")});
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 2);
        QVERIFY(sim.readAllStandardOutput().isEmpty());
        QCOMPARE(sim.readAllStandardError(),
                 "lumetra-sim: kind " + number.toLatin1()
                     + " already plays the maker's adaptor, which echoes every byte; --echo would echo each byte twice\n");
    }
}

void tst_CliUpdate::simulatorArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "^Usage: lumetra-sim \\[options\\]\n";
    // The version is matched exactly: the program's name, a space, LUMETRA_VERSION and a newline.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "^lumetra-sim " LUMETRA_VERSION "\n$";
    // The refusal must list the kinds, vex1 among them.
    QTest::newRow("an unknown kind") << QStringList{"--kind", "vex9"} << 2
                                     << "^lumetra-sim: --kind must be [^\n]+, vex1, [^\n]+\n$";
    QTest::newRow("a delay that is no number")
        << QStringList{"--kind", "expansion", "--reply-delay", "ten"} << 2
        << "^lumetra-sim: bad --reply-delay 'ten' \\(milliseconds expected\\)\n$";
    QTest::newRow("a negative count") << QStringList{"--kind", "expansion", "--silent-records", "-1"} << 2
                                      << "^lumetra-sim: bad --silent-records '-1' \\(a count expected\\)\n$";
    // mirda has no entry delay, so lumetra-sim refuses one for it.
    QTest::newRow("an entry delay for a model without one")
        << QStringList{"--kind", "mirda", "--entry-delay", "250"} << 2
        << "^lumetra-sim: --entry-delay is for kinds? [0-9, and]+ only\n$";
    // Without --kind, --entry-delay is refused in the same words.
    QTest::newRow("an entry delay without a kind") << QStringList{"--entry-delay", "250"} << 2
                                                   << "^lumetra-sim: --entry-delay is for kinds? [0-9, and]+ only\n$";
}

// What lumetra-sim answers without serving a device: its help (within 80
// columns, without Qt's --help-all), its version, and arguments it refuses.
void tst_CliUpdate::simulatorArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    QProcess sim;
    sim.start(QStringLiteral(LUMETRA_SIM), arguments);
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(sim.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(sim.readAllStandardError());
    // Help and version go to the output stream and refusals to the error stream; the other stream
    // must stay empty.
    const QString text = exitCode == 0 ? out : err;
    QVERIFY2(QRegularExpression(said).match(text).hasMatch(), qPrintable(text));
    QVERIFY2((exitCode == 0 ? err : out).isEmpty(), qPrintable(out + err));
    // Only help and version go on to the width check.
    if (exitCode != 0)
        return;
    // Every line of help or version must fit in 80 columns.
    for (const QString &line : out.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));
    QVERIFY(!out.contains(QLatin1String("--help-all")));
}

QTEST_GUILESS_MAIN(tst_CliUpdate)
#include "tst_CliUpdate.moc"
