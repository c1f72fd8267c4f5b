// lumetra.exe and lumetra-cli.exe as a Windows user meets them: their answers
// on the terminal, and how each ends when Windows asks it to. The programs
// are those of the build, or those in LUMETRA_PROGRAM_DIR (an installed copy).
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <windows.h>

namespace {
QString program(const QString &name, const QString &built)
{
    const QString dir = qEnvironmentVariable("LUMETRA_PROGRAM_DIR");
    return dir.isEmpty() ? built : QDir(dir).filePath(name);
}

// An installed copy runs as on a user's machine: with Windows' own folders on
// its path and no Qt plugins but its own, so that a DLL or plugin the
// installer left out is missed.
QProcessEnvironment programEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (qEnvironmentVariableIsEmpty("LUMETRA_PROGRAM_DIR"))
        return environment;
    environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
    const QString windows = environment.value(QStringLiteral("SystemRoot"), QStringLiteral("C:\\windows"));
    environment.insert(QStringLiteral("PATH"), windows + QStringLiteral("\\system32;") + windows);
    return environment;
}

QString lumetra()
{
    return program(QStringLiteral("lumetra.exe"), QStringLiteral(LUMETRA_WINDOW));
}

QString lumetraCli()
{
    return program(QStringLiteral("lumetra-cli.exe"), QStringLiteral(LUMETRA_CLI));
}

// A probe of a port nobody answers on runs for three seconds, waiting half a
// second between its attempts: long enough to be asked to end.
QStringList waitingProbe()
{
    return {QStringLiteral("probe"), QStringLiteral("--kind"), QStringLiteral("expansion"), QStringLiteral("--port"),
            QStringLiteral("COM199")};
}

// Starts lumetra-cli in this test's console, in a process group of its own
// when asked (as a console starts a program in the background); its first
// attempts are under way when this returns.
void startInConsole(QProcess &process, const QStringList &arguments, bool ownGroup)
{
    process.setCreateProcessArgumentsModifier([ownGroup](QProcess::CreateProcessArguments *args) {
        args->flags &= ~DWORD(CREATE_NO_WINDOW);
        if (ownGroup)
            args->flags |= CREATE_NEW_PROCESS_GROUP;
    });
    process.setProcessEnvironment(programEnvironment());
    process.start(lumetraCli(), arguments);
    QVERIFY(process.waitForStarted());
    // Long enough for a loaded machine to bring Qt up under Wine, well short
    // of the probe's own 3 s.
    QTest::qWait(1500);
}

// The top-level windows of a process, as Windows addresses them at the end
// of a session; visible ones only when asked.
QList<HWND> windowsOf(qint64 processId, bool visibleOnly)
{
    struct Search
    {
        DWORD processId;
        bool visibleOnly;
        QList<HWND> found;
    } search{DWORD(processId), visibleOnly, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto *search = reinterpret_cast<Search *>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->processId && (!search->visibleOnly || IsWindowVisible(window)))
                search->found.append(window);
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}
}

class tst_WindowsPrograms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programsAnswerOnTheTerminal_data();
    void programsAnswerOnTheTerminal();
    void cliEndsInOrderOnCtrlBreak();
    void cliEndsInOrderOnCtrlC();
    void windowEndsAtLogoff_data();
    void windowEndsAtLogoff();
};

// Console events go to the programs of a console; a test run without one
// makes its own, which the programs it starts share. Its output stays where
// it went.
void tst_WindowsPrograms::initTestCase()
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    FreeConsole();
    QVERIFY(AllocConsole());
    SetStdHandle(STD_OUTPUT_HANDLE, out);
    SetStdHandle(STD_ERROR_HANDLE, err);
}

// A program started with its output handed to another program writes there;
// started from Explorer, the window shows the same texts in a message box.
void tst_WindowsPrograms::programsAnswerOnTheTerminal_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("lumetra --version") << lumetra() << QStringList{"--version"} << 0 << QByteArray("lumetra 0.1.0");
    QTest::newRow("lumetra --help") << lumetra() << QStringList{"--help"} << 0 << QByteArray("Usage: ");
    QTest::newRow("lumetra with an unknown option")
        << lumetra() << QStringList{"--no-such-option"} << 2 << QByteArray("lumetra: Unknown option 'no-such-option'.");
    QTest::newRow("lumetra-cli --version") << lumetraCli() << QStringList{"--version"} << 0
                                           << QByteArray("lumetra-cli 0.1.0");
}

void tst_WindowsPrograms::programsAnswerOnTheTerminal()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);

    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(30000), qPrintable(program));
    const QByteArray said = process.readAll();
    QVERIFY2(said.contains(output), said.constData());
    QCOMPARE(process.exitCode(), exitCode);
}

// Ctrl+Break reaches a program of its own process group. Without a handler
// Windows would end it at once with STATUS_CONTROL_C_EXIT.
void tst_WindowsPrograms::cliEndsInOrderOnCtrlBreak()
{
    QProcess cli;
    startInConsole(cli, waitingProbe(), true);
    QElapsedTimer asked;
    asked.start();
    if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, DWORD(cli.processId()))) {
        cli.kill();
        cli.waitForFinished();
        QSKIP("this host does not deliver Ctrl+Break (Wine delivers Ctrl+C only)");
    }
    QVERIFY(cli.waitForFinished(10000));
    QVERIFY2(asked.elapsed() < 1500, QByteArray::number(asked.elapsed()).constData());
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 1);
    QCOMPARE(cli.readAllStandardError(), QByteArray("lumetra-cli probe: interrupted before the device answered\r\n"));
}

// Ctrl+C goes to every program of the console; this test ignores it itself.
void tst_WindowsPrograms::cliEndsInOrderOnCtrlC()
{
    QProcess cli;
    startInConsole(cli, waitingProbe(), false);
    SetConsoleCtrlHandler(nullptr, TRUE);
    QElapsedTimer asked;
    asked.start();
    QVERIFY(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    QVERIFY(cli.waitForFinished(10000));
    SetConsoleCtrlHandler(nullptr, FALSE);
    QVERIFY2(asked.elapsed() < 1500, QByteArray::number(asked.elapsed()).constData());
    QCOMPARE(cli.exitCode(), 1);
    QCOMPARE(cli.readAllStandardError(), QByteArray("lumetra-cli probe: interrupted before the device answered\r\n"));
}

void tst_WindowsPrograms::windowEndsAtLogoff_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("shown"); // at least

    QTest::newRow("main window") << QStringList() << 1;
    QTest::newRow("a message box open over the parameter window")
        << QStringList{"--params", "C:\\no such folder\\car.esc"} << 2;
    QTest::newRow("graph window open") << QStringList{"--graph"} << 2;
}

// Windows asks every top-level window whether the session may end, then
// tells each that it ends, and ends the program soon after. Each window
// agrees within the five seconds Windows waits for an answer, and the
// program ends by itself within as long after, with a clean exit, whatever
// it shows. Under Wine the windows platform draws on X: the test needs
// DISPLAY.
void tst_WindowsPrograms::windowEndsAtLogoff()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, shown);

    QProcess window;
    QProcessEnvironment environment = programEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
    window.setProcessEnvironment(environment);
    window.start(lumetra(), arguments);
    QVERIFY(window.waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(windowsOf(window.processId(), true).size() >= shown,
                              "lumetra did not show its windows (under Wine, is DISPLAY set?)", 20000);

    const QList<HWND> all = windowsOf(window.processId(), false);
    // A window the program closed on the way, or one going with the
    // program that has agreed already, is asked no more.
    for (const HWND each : all) {
        DWORD_PTR mayEnd = FALSE;
        if (!SendMessageTimeoutW(each, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &mayEnd)) {
            QTRY_VERIFY2_WITH_TIMEOUT(!IsWindow(each), "a window did not answer", 5000);
            continue;
        }
        QCOMPARE(mayEnd, DWORD_PTR(TRUE));
    }
    for (const HWND each : all)
        SendMessageTimeoutW(each, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, nullptr);
    // Waiting for a window to go lets QProcess see the end already, and
    // waitForFinished() then answers false.
    QVERIFY2(window.state() == QProcess::NotRunning || window.waitForFinished(5000),
             window.readAllStandardError().constData());
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
    QCOMPARE(window.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_WindowsPrograms)
#include "tst_WindowsPrograms.moc"
