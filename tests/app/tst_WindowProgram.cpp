// The window program run as a process: it answers its command line without
// a display, a FIFO as its settings file does not hold its start, and it
// ends within 3 s of SIGTERM, SIGHUP or SIGINT whatever it shows, even with
// its link thread stuck in a call that no cancellation reaches.
#include "LumetraVersion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

namespace {
// How long the program may take to end once it is signalled.
constexpr int kEndBoundMs = 3000;

// The processor time, in clock ticks, the process's main thread has used.
qint64 mainThreadTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the name in parentheses start with the state; utime
    // and stime are the 12th and 13th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

bool catchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1));
    }
    return false;
}

// A window program started as a user starts it, on the test's platform.
struct WindowProgram {
    WindowProgram(const QString &program, const QStringList &arguments,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.waitForStarted();
    }
    ~WindowProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // True once the program catches the end signals and its main thread has
    // used no processor time for a while: it waits in an event loop, that of
    // a message box it opened at start-up if it did.
    bool waitUntilIdle()
    {
        const qint64 pid = process.processId();
        const QDeadlineTimer deadline(20000);
        qint64 ticks = -1;
        int quietSamples = 0;
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            QThread::msleep(100);
            const qint64 now = mainThreadTicks(pid);
            quietSamples = (now == ticks && catchesSigterm(pid)) ? quietSamples + 1 : 0;
            ticks = now;
            if (quietSamples == 3)
                return true;
        }
        return false;
    }

    // Sends the signal; true when the program has ended within the bound.
    bool endsOn(int signal)
    {
        ::kill(pid_t(process.processId()), signal);
        return process.waitForFinished(kEndBoundMs);
    }

    QProcess process;
};
}

class tst_WindowProgram : public QObject
{
    Q_OBJECT

private slots:
    void commandLineIsAnsweredWithoutADisplay_data();
    void commandLineIsAnsweredWithoutADisplay();
    void endsOnASignalWhateverItShows_data();
    void endsOnASignalWhateverItShows();
    void stuckLinkThreadDoesNotHoldTheEnd();
    void settingsFifoDoesNotHoldTheStart();
};

void tst_WindowProgram::commandLineIsAnsweredWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 2 << QByteArray()
                                    << QByteArray("lumetra: Unknown option 'bogus'.\n");
    QTest::newRow("option without its value") << QStringList{QStringLiteral("--port")} << 2 << QByteArray()
                                              << QByteArray("lumetra: Missing value after '--port'.\n");
    QTest::newRow("Qt's own options are no mistake")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                       QStringLiteral("Fusion"), QStringLiteral("--bogus")}
        << 2 << QByteArray() << QByteArray("lumetra: Unknown option 'bogus'.\n");
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                             << QByteArray("lumetra " LUMETRA_VERSION "\n") << QByteArray();
}

// On the X11 platform without a display, a QApplication would abort.
void tst_WindowProgram::commandLineIsAnsweredWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess lumetra;
    lumetra.setProcessEnvironment(environment);
    lumetra.start(QStringLiteral(LUMETRA_WINDOW), arguments);

    QVERIFY(lumetra.waitForFinished(20000));
    QCOMPARE(lumetra.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumetra.exitCode(), exitCode);
    QCOMPARE(lumetra.readAllStandardOutput(), out);
    QCOMPARE(lumetra.readAllStandardError(), err);
}

void tst_WindowProgram::endsOnASignalWhateverItShows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signal");

    const QStringList missingParams{QStringLiteral("--params"), QStringLiteral("missing.esc")};
    QTest::newRow("main window, SIGTERM") << QStringList() << SIGTERM;
    QTest::newRow("start-up message box of the parameter window, SIGTERM") << missingParams << SIGTERM;
    QTest::newRow("start-up message box of the parameter window, SIGHUP") << missingParams << SIGHUP;
    QTest::newRow("start-up message box of the parameter window, SIGINT") << missingParams << SIGINT;
    QTest::newRow("graph window's message boxes for three missing logs, SIGTERM")
        << QStringList{QStringLiteral("--graph"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << SIGTERM;
}

void tst_WindowProgram::endsOnASignalWhateverItShows()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);
    WindowProgram lumetra(QStringLiteral(LUMETRA_WINDOW), arguments);
    QVERIFY(lumetra.waitUntilIdle());

    QVERIFY(lumetra.endsOn(signal));
    QCOMPARE(lumetra.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumetra.process.exitCode(), 0);
}

// The link thread cannot be joined; the program ends without it, saying so.
void tst_WindowProgram::stuckLinkThreadDoesNotHoldTheEnd()
{
    WindowProgram lumetra(QStringLiteral(LUMETRA_STUCK_LINK), {});
    QVERIFY(lumetra.process.waitForReadyRead(20000));
    QCOMPARE(lumetra.process.readAllStandardOutput(), QByteArray("opening the port\n"));
    QVERIFY(lumetra.waitUntilIdle());

    QVERIFY(lumetra.endsOn(SIGTERM));
    QCOMPARE(lumetra.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumetra.process.exitCode(), 1);
    QVERIFY(lumetra.process.readAllStandardError().contains(
        "lumetra: the link thread did not end within 1500 ms (a device or its driver does not answer); "
        "ending without it.\n"));
}

// Reading a FIFO would wait for a writer before the window is made: the file
// is passed over and the window starts.
void tst_WindowProgram::settingsFifoDoesNotHoldTheStart()
{
    QTemporaryDir config;
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Merendor")));
    const QByteArray fifo = QFile::encodeName(config.filePath(QStringLiteral("Merendor/Lumetra.ini")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    WindowProgram lumetra(QStringLiteral(LUMETRA_WINDOW), {}, environment);
    QVERIFY(lumetra.waitUntilIdle());

    QVERIFY(lumetra.endsOn(SIGTERM));
    QCOMPARE(lumetra.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumetra.process.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_WindowProgram)
#include "tst_WindowProgram.moc"
