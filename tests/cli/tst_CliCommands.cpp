// What lumetra-cli says without a device: each command's help and the dry run
// of an update, run as a user runs the program.
#include "support/CliProcess.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Standard output as text, whose lines a Windows console ends with CR LF.
QString textOf(const QByteArray &out)
{
    return QString::fromUtf8(out).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
}

class tst_CliCommands : public QObject
{
    Q_OBJECT

private slots:
    void helpFitsATerminal_data();
    void helpFitsATerminal();
    void dryRunSummarises_data();
    void dryRunSummarises();
    void verboseIsForTheDryRun();
    void outputThatCannotBeWrittenEndsWithOne_data();
    void outputThatCannotBeWrittenEndsWithOne();
    void probeNamesTheDeviceItLookedFor_data();
    void probeNamesTheDeviceItLookedFor();
};

void tst_CliCommands::helpFitsATerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");

    QTest::newRow("the command list") << QStringList{"--help"} << "Usage: lumetra-cli COMMAND";
    QTest::newRow("probe") << QStringList{"probe", "--help"} << "Usage: lumetra-cli probe [options]";
    QTest::newRow("update") << QStringList{"update", "--help"} << "Usage: lumetra-cli update [options] FILE";
    QTest::newRow("ports") << QStringList{"ports", "--help"} << "Usage: lumetra-cli ports [options]";
    QTest::newRow("params") << QStringList{"params", "--help"} << "Usage: lumetra-cli params show FILE";
    QTest::newRow("log") << QStringList{"log", "--help"} << "Usage: lumetra-cli log show FILE";
}

// Lines of at most 80 characters, and no --help-all: that would list Qt's
// own options, which no command takes.
void tst_CliCommands::helpFitsATerminal()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);

    const CliRun run = runCli(arguments);
    const QString help = textOf(run.out);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(help.startsWith(usage), qPrintable(help));
    for (const QString &line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));
    QVERIFY2(!help.contains(QLatin1String("--help-all")), qPrintable(help));
}

void tst_CliCommands::dryRunSummarises_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QString>("device");  // the first line names it, the kind and the file
    QTest::addColumn<QStringList>("lines");

    // Two records of 9 and 6 bytes between blank lines. Sent: 0xD6 four times,
    // 0x31, the records (20 bytes); answered: 0xD6, 0x31, each record (4
    // bytes); 24 bytes of 11 bits at 19200 baud take 13.75 ms, and the
    // procedure waits 3100 ms besides.
    const QByteArray hexRecords = ":0300300002337A1E\n\n:00000001FF\n\n";
    const QStringList expansionSummary{
        "2 records, 15 bytes",
        "2 blank line(s) skipped: nothing is sent or awaited for them",
        "Least time at 19200 baud: 3.114 s",
        "  wire: 20 bytes to the device and 4 from it, 11 bits each: 0.014 s",
        "  waits: 3100 ms (100 ms of quiet after the first three 0xD6, 1000 ms and 2000 ms at the end)",
        "  5 answers awaited in turn: each millisecond the device takes to answer adds 5 ms",
    };
    const QString expansion = QStringLiteral("Expansion unit update (kind 5)");
    QTest::newRow("expansion unit: the summary") << "5" << hexRecords << false << expansion << expansionSummary;
    QStringList expansionVerbose = expansionSummary;
    expansionVerbose.insert(1, "  record 1: 9 bytes");
    expansionVerbose.insert(2, "  record 2: 6 bytes");
    QTest::newRow("expansion unit: each record listed")
        << "5" << hexRecords << true << expansion << expansionVerbose;

    // Records of 5 and 3 bytes, then a record cut short after its length
    // field: 10 bytes of 11 bits take 5.729 ms, the waits 3020 ms.
    QTest::newRow("program card: what is not sent")
        << "program-card" << QByteArray("\x03\x00" "ABC" "\x01\x00" "D" "\x05\x00", 10) << false
        << "Program card update (kind 2)"
        << QStringList{
               "2 records, 8 bytes",
               "2 byte(s) after the last whole record, from file byte 8 on, are not sent",
               "Least time at 19200 baud: 3.026 s",
               "  wire: 8 bytes to the device and 2 from it, 11 bits each: 0.006 s",
               "  waits: 3020 ms (10 ms after each record, 1000 ms and 2000 ms at the end)",
               "  2 answers awaited in turn: each millisecond the device takes to answer adds 2 ms",
           };
    // Blocks of 5 and 3 bytes of the image.
    QTest::newRow("kind 1: blocks") << "1" << QByteArray("0003AABBCC0001DD") << true
                                    << "Model VEX1 update (kind 1)"
                                    << QStringList{
                                           "2 blocks, 8 bytes",
                                           "  block 1: 5 bytes",
                                           "  block 2: 3 bytes",
                                           "Least time at 19200 baud: 3.018 s",
                                           "  wire: 19 bytes to the device and 13 from it, 11 bits each: 0.018 s",
                                           "  waits: 3000 ms (1000 ms and 2000 ms at the end)",
                                           "  13 answers awaited in turn: each millisecond the device takes to "
                                           "answer adds 13 ms",
                                       };
}

void tst_CliCommands::dryRunSummarises()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, file);
    QFETCH(bool, verbose);
    QFETCH(QString, device);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("fw")), file);

    QStringList arguments{"update", "--dry-run", "--kind", kind, path};
    if (verbose)
        arguments << QStringLiteral("--verbose");
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(textOf(run.out), (QStringList{device + " from fw"} + lines).join('\n') + '\n');
}

void tst_CliCommands::verboseIsForTheDryRun()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("fw")), "0003AABBCC0001DD");

    const CliRun run = runCli({"update", "--verbose", "--kind", "1", "--port", dir.filePath("none"), path});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QByteArray("lumetra-cli update: --verbose goes with --dry-run\n"));
}

void tst_CliCommands::outputThatCannotBeWrittenEndsWithOne_data()
{
    // PARAMS and OTHER: parameter files that differ in one byte; FW: an update file.
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("the command list") << QStringList{"--help"};
    QTest::newRow("the version") << QStringList{"--version"};
    QTest::newRow("ports") << QStringList{"ports"};
    QTest::newRow("probe's help") << QStringList{"probe", "--help"};
    QTest::newRow("update's dry run") << QStringList{"update", "--dry-run", "--kind", "1", "FW"};
    QTest::newRow("params show") << QStringList{"params", "show", "PARAMS"};
    QTest::newRow("params show --json") << QStringList{"params", "show", "PARAMS", "--json"};
    QTest::newRow("params diff") << QStringList{"params", "diff", "PARAMS", "OTHER"};
    QTest::newRow("params's help") << QStringList{"params", "--help"};
}

// Standard output on a full disk: every command says so and ends with 1, not
// with the 0 of a command whose output was lost.
void tst_CliCommands::outputThatCannotBeWrittenEndsWithOne()
{
#ifdef Q_OS_LINUX
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString params = writeFile(dir.filePath("car.esc"), QByteArray(24, '\0'));
    const QString other = writeFile(dir.filePath("other.esc"), QByteArray(23, '\0') + '\x01');
    const QString firmware = writeFile(dir.filePath("fw"), "0003AABBCC0001DD");
    arguments.replaceInStrings(QRegularExpression("^PARAMS$"), params);
    arguments.replaceInStrings(QRegularExpression("^OTHER$"), other);
    arguments.replaceInStrings(QRegularExpression("^FW$"), firmware);

    const CliRun run = runCliInto(arguments, QStringLiteral("/dev/full"));
    QCOMPARE(run.err, QByteArray("lumetra-cli: standard output could not be written: No space left on device\n"));
    QCOMPARE(run.exitCode, 1);
#else
    QSKIP("/dev/full is Linux's");
#endif
}

void tst_CliCommands::probeNamesTheDeviceItLookedFor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("device");

#ifdef Q_OS_WIN
    QTest::newRow("the expansion unit, by its ids") << "expansion" << "VID_10C4&PID_EA60";
#else
    QTest::newRow("the expansion unit, by its ids") << "expansion" << "10c4:ea60";
#endif
    QTest::newRow("the adaptor, by its serial number") << "mirda" << "with a serial number containing \"LMT-001\"";
}

// Without --port, a probe that finds no device says what it looked for as
// the host's own tools show USB devices, and how to go on.
void tst_CliCommands::probeNamesTheDeviceItLookedFor()
{
    QFETCH(QString, kind);
    QFETCH(QString, device);
    if (textOf(runCli({QStringLiteral("ports")}).out).contains(kind))
        QSKIP("a device of this kind is plugged in");

    const CliRun run = runCli({QStringLiteral("probe"), QStringLiteral("--kind"), kind});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err).trimmed(),
             QStringLiteral("lumetra-cli probe: no USB device %1 was found: see what 'lumetra-cli ports' lists, or "
                            "name the device's port with --port")
                 .arg(device));
}

QTEST_GUILESS_MAIN(tst_CliCommands)
#include "tst_CliCommands.moc"
