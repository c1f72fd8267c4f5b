// The window program run as a process: it answers its command line without
// a display.
#include <QProcess>
#include <QtTest>

class TestWindowProgram : public QObject
{
    Q_OBJECT

private slots:
    void commandLineIsAnsweredWithoutADisplay_data();
    void commandLineIsAnsweredWithoutADisplay();
};

void TestWindowProgram::commandLineIsAnsweredWithoutADisplay_data()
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
void TestWindowProgram::commandLineIsAnsweredWithoutADisplay()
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

QTEST_GUILESS_MAIN(TestWindowProgram)
#include "tst_WindowProgram.moc"
