// Paths that lead Windows to a device rather than to a file on a disk, as a
// user may type them for an update, parameter or log file: each is refused at
// once, before it is opened, where reading a serial port would wait for its
// bytes and the null device would pass for an empty file.
#include "support/CliProcess.h"
#include "support/TestFiles.h"

#include "core/common/ReadableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const char kNamespace[] = "it is a path in Windows' device namespace, not a regular file";
const char kDevice[] = "it is a device, not a regular file";
}

class tst_WindowsPaths : public QObject
{
    Q_OBJECT

private slots:
    void devicesAreNotFiles_data();
    void devicesAreNotFiles();
    void aFileOnADiskIsRead();
    void commandsRefuseADeviceAsTheirFile_data();
    void commandsRefuseADeviceAsTheirFile();
};

void tst_WindowsPaths::devicesAreNotFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a serial port") << "\\\\.\\COM5" << kNamespace;
    QTest::newRow("the null device") << "\\\\.\\NUL" << kNamespace;
    QTest::newRow("the null device, with forward slashes") << "//./NUL" << kNamespace;
    QTest::newRow("the Win32 namespace") << "\\\\?\\GLOBALROOT\\Device\\Null" << kNamespace;
    QTest::newRow("the NT namespace") << "\\??\\C:\\lumetra.upd" << kNamespace;
    QTest::newRow("a reserved name") << "NUL" << kDevice;
    QTest::newRow("a serial port's reserved name, in lower case") << "com1" << kDevice;
}

void tst_WindowsPaths::devicesAreNotFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFile file;
    QString why;
    QCOMPARE(ReadableFile::open(file, path, why), ReadableFile::Outcome::NotRegular);
    QCOMPARE(why, reason);
    QVERIFY(!file.isOpen());
    QCOMPARE(ReadableFile::notRegularReason(path), reason);
}

// A file is read through the handle that was checked, byte for byte.
void tst_WindowsPaths::aFileOnADiskIsRead()
{
    QTemporaryDir dir;
    const QByteArray bytes("\x00\x1a\r\n\xff", 5);
    const QString path = writeFile(dir.filePath(QStringLiteral("card.upd")), bytes);
    QFile file;
    QString why;
    QCOMPARE(ReadableFile::open(file, QDir::toNativeSeparators(path), why), ReadableFile::Outcome::Opened);
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(ReadableFile::notRegularReason(path), QString());
}

void tst_WindowsPaths::commandsRefuseADeviceAsTheirFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");  // 2: refused before anything was done

    QTest::newRow("an update's dry run") << QStringList{"update", "--kind", "2", "--dry-run", "\\\\.\\NUL"} << 2;
    QTest::newRow("a parameter file") << QStringList{"params", "show", "\\\\.\\COM1"} << 1;
    QTest::newRow("a data log") << QStringList{"log", "show", "\\\\.\\COM1"} << 1;
}

void tst_WindowsPaths::commandsRefuseADeviceAsTheirFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // The dry run reports on standard output, the others on standard error.
    const QByteArray said = run.out + run.err;
    QVERIFY2(QString::fromUtf8(said).contains(QLatin1String(kNamespace), Qt::CaseInsensitive), said.constData());
}

QTEST_GUILESS_MAIN(tst_WindowsPaths)
#include "tst_WindowsPaths.moc"
