// After a failed update the device takes the next one, as lumetra-cli tells
// the user to make it: each kind against lumetra-sim in real time, failing
// near 40 % of its file in each way a device can fail, then updated again.
#include "support/CliProcess.h"
#include "support/SimulatorProcess.h"
#include "support/TestFiles.h"
#include "support/UpdateFiles.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
// How an update fails: Gone restarts lumetra-sim before the second update, as a device connected
// again would; Silent and Refused keep the same lumetra-sim, its log growing across both updates;
// Ended stops lumetra-cli by a signal, and its fault column then holds the signal and a reply
// delay instead of lumetra-sim's arguments.
enum class Way { Gone, Silent, Refused, Ended };

// Five units, of the kind's format, and what the device receives of each.
QByteArray fileOf(const QString &kind)
{
    // Kinds 1 and 3 take a hex image file, kind 2 a program-card file, and any other kind, 4 and 5
    // here, an Intel HEX file.
    if (kind == QLatin1String("1") || kind == QLatin1String("3"))
        return UpdateFiles::hexImageFile(5);
    if (kind == QLatin1String("2"))
        return UpdateFiles::programCardFile(5);
    return UpdateFiles::intelHexFile(4);
}

QByteArrayList unitsOf(const QString &kind)
{
    const QByteArray file = fileOf(kind);
    QList<QByteArray> units;
    // This split must follow the same choice of kind as fileOf, or the units would not match the
    // file that was sent.
    if (kind == QLatin1String("1") || kind == QLatin1String("3"))
        units = UpdateFiles::blocksOf(file);
    else if (kind == QLatin1String("2"))
        units = UpdateFiles::cardRecordsOf(file);
    else
        units = UpdateFiles::recordsOf(file);
    // Upper-case hex, the form in which the log's lines are compared.
    QByteArrayList hexUnits;
    for (const QByteArray &unit : units)
        hexUnits << unit.toHex().toUpper();
    return hexUnits;
}

// The units a device accepted, as lumetra-sim logs them.
QByteArrayList logged(const QString &logPath)
{
    QByteArrayList lines = readFile(logPath).split('\n');
    // The log's final newline leaves one empty piece at the end; it is dropped so that each
    // remaining line is one accepted unit.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList updateArguments(const QString &kind, const QString &port, const QString &file)
{
    return {QStringLiteral("update"), QStringLiteral("--kind"), kind, QStringLiteral("--port"), port,
            QStringLiteral("--yes"), file};
}

// lumetra-cli asked to end by signal once the device has accepted a unit.
CliRun endedBySignal(const QStringList &arguments, int signal)
{
    QProcess cli;
    cli.start(QStringLiteral(LUMETRA_CLI), arguments);
    // With its input closed, lumetra-cli cannot wait on the terminal for an answer.
    cli.closeWriteChannel();
    // A lumetra-cli that never started yields a default run, which the caller's check on the exit
    // code and the text then judges.
    if (!cli.waitForStarted())
        return {};
    QByteArray err;
    QElapsedTimer waited;
    waited.start();
    while (err.count("Transferring") < 2 && waited.elapsed() < 30000 && cli.state() == QProcess::Running) {
        cli.waitForReadyRead(100);
        err += cli.readAllStandardError();
    }
    ::kill(pid_t(cli.processId()), signal);
    CliRun run;
    // An exit code is taken only when lumetra-cli handled the signal and exited on its own; a
    // process the signal killed leaves the run's default exit code.
    if (cli.waitForFinished(30000) && cli.exitStatus() == QProcess::NormalExit)
        run.exitCode = cli.exitCode();
    // What was read while waiting comes first, followed by whatever lumetra-cli wrote after the
    // signal.
    run.err = err + cli.readAllStandardError();
    return run;
}
}
// The declaration lets Way be the type of a test column.
Q_DECLARE_METATYPE(Way)

class tst_CliRecovery : public QObject
{
    Q_OBJECT

private slots:
    void updateAgainAfterAFailure_data();
    void updateAgainAfterAFailure();
};

void tst_CliRecovery::updateAgainAfterAFailure_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Way>("way");
    // lumetra-sim's; or the signal's number and how late the device answers,
    // so that the signal comes while the file goes out.
    QTest::addColumn<QStringList>("fault");
    // The text lumetra-cli's error stream must end with after the failed update.
    QTest::addColumn<QByteArray>("said");

    const QByteArray gone = "lumetra-cli update: The device was disconnected. Connect it again and run the same "
                            "command to send the file from the start.\n";
    const QByteArray silent = "lumetra-cli update: The device stopped answering. Check that it is powered and that "
                              "its cable is in firmly, then run the same command to send the file from the start.\n";
    const QByteArray refused = "lumetra-cli update: The device did not accept what was sent. Check that the file "
                               "is the one made for this device and that --kind names it, then run the command "
                               "again.\n";
    const QByteArray ended = "lumetra-cli update: The update was stopped before it ended. Run the same command to "
                             "send the file from the start.\n";
    // Each fault starts after two units, which is why a failed update, other than one ended by
    // signal, leaves exactly two units in the log.
    const QStringList afterTwo{"--faults-after", "2"};
    // Kind 4 takes any answer to a record, so it refuses none.
    const struct {
        const char *kind;
        QStringList silence;
        QStringList refusal;
    } kinds[] = {
        {"1", afterTwo + QStringList{"--silent-records", "1"}, afterTwo + QStringList{"--crc-errors", "1"}},
        {"2", afterTwo + QStringList{"--silent-records", "4"}, afterTwo + QStringList{"--wrong-replies", "4"}},
        {"3", afterTwo + QStringList{"--silent-records", "1"}, afterTwo + QStringList{"--crc-errors", "1"}},
        {"4", afterTwo + QStringList{"--silent-records", "5"}, {}},
        {"5", afterTwo + QStringList{"--silent-records", "4"}, afterTwo + QStringList{"--wrong-replies", "5"}},
    };
    // Every kind gets an unplugged row and a silent row, and a refusing row only where it has
    // refusal arguments.
    for (const auto &k : kinds) {
        QTest::addRow("kind %s unplugged", k.kind) << k.kind << Way::Gone << QStringList{"--unplug-after", "2"} << gone;
        QTest::addRow("kind %s silent", k.kind) << k.kind << Way::Silent << k.silence << silent;
        if (!k.refusal.isEmpty())
            QTest::addRow("kind %s refusing", k.kind) << k.kind << Way::Refused << k.refusal << refused;
    }
    // The reply delay of each signal row slows the device so that the signal comes while the file
    // is still going out.
    QTest::newRow("kind 3, Ctrl+C") << "3" << Way::Ended << QStringList{QString::number(SIGINT), "10"} << ended;
    QTest::newRow("program card, SIGTERM") << "2" << Way::Ended << QStringList{QString::number(SIGTERM), "300"}
                                           << ended;
    QTest::newRow("expansion unit, the terminal gone")
        << "5" << Way::Ended << QStringList{QString::number(SIGHUP), "140"} << ended;
}

// The device's log holds what it accepted of the failed update, a part of
// the file from its start, then the whole file once, in order.
void tst_CliRecovery::updateAgainAfterAFailure()
{
    QFETCH(QString, kind);
    QFETCH(Way, way);
    QFETCH(QStringList, fault);
    QFETCH(QByteArray, said);
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath(QStringLiteral("firmware")), fileOf(kind));
    const QByteArrayList units = unitsOf(kind);
    const QString firstLog = dir.filePath(QStringLiteral("first.log"));
    const QString againLog = dir.filePath(QStringLiteral("again.log"));
    // Signal rows use their own delay; every other row answers 10 ms late.
    const QString late = way == Way::Ended ? fault.constLast() : QStringLiteral("10");
    const QStringList device{"--kind", kind, "--reply-delay", late};

    // The fault goes to lumetra-sim only when it is lumetra-sim's arguments, never for a signal
    // row.
    auto sim = std::make_unique<SimulatorProcess>(device + QStringList{"--record-log", firstLog}
                                                  + (way == Way::Ended ? QStringList() : fault));
    QVERIFY(!sim->path.isEmpty());
    const QStringList arguments = updateArguments(kind, sim->path, file);
    const CliRun failed = way == Way::Ended ? endedBySignal(arguments, fault.constFirst().toInt()) : runCli(arguments);
    QVERIFY2(failed.exitCode == 1 && failed.err.endsWith(said), failed.err.constData());

    QString logPath = firstLog;
    // Only after an unplugging does the second update meet a new lumetra-sim, whose log holds that
    // update alone.
    if (way == Way::Gone) {
        // Connected again, as lumetra-sim starts anew.
        QVERIFY(sim->stop());
        sim = std::make_unique<SimulatorProcess>(device + QStringList{"--record-log", againLog});
        QVERIFY(!sim->path.isEmpty());
        logPath = againLog;
    }
    const CliRun again = runCli(updateArguments(kind, sim->path, file));
    QVERIFY2(again.exitCode == 0, again.err.constData());
    QVERIFY(sim->stop());

    const QByteArrayList accepted = logged(logPath);
    // A restarted lumetra-sim holds the failed update's units in the first log. Otherwise they are
    // whatever precedes the last whole file in the one shared log.
    const QByteArrayList before = way == Way::Gone ? logged(firstLog) : accepted.mid(0, accepted.size() - units.size());
    QCOMPARE(before, units.mid(0, before.size()));
    // How far a signal lets the transfer get depends on timing, so only the other ways fix the
    // count at two.
    if (way != Way::Ended)
        QCOMPARE(before.size(), 2);
    QCOMPARE(accepted.mid(accepted.size() - units.size()), units);
    if (way == Way::Gone)
        QCOMPARE(accepted.size(), units.size());
}

QTEST_GUILESS_MAIN(tst_CliRecovery)
#include "tst_CliRecovery.moc"
