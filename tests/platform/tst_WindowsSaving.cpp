// Saving a parameter file on Windows, through lumetra-cli as a user runs it:
// the new file takes the old one's place in one step, and where Windows
// refuses that (a read-only file, a file another program holds open) the
// old file stays byte for byte and nothing is left beside it.
#include "support/CliProcess.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

namespace {
// 24 bytes of parameters, Drive Frequency first, then 24 bytes that belong
// to whoever wrote the file.
QByteArray original()
{
    QByteArray bytes(24, '\0');
    bytes[0] = char(16);
    return bytes + QByteArray(24, '\x7e');
}

// How another program holds the file open while lumetra-cli writes it.
enum class Held { No, ForReading, ForReadingAndWriting };

HANDLE holdOpen(const QString &path, Held held)
{
    if (held == Held::No)
        return INVALID_HANDLE_VALUE;
    const DWORD access = held == Held::ForReading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const DWORD sharing = held == Held::ForReading ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    return CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), access, sharing,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
}

Q_DECLARE_METATYPE(Held)

class tst_WindowsSaving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writeThatWindowsRefusesLosesNothing_data();
    void writeThatWindowsRefusesLosesNothing();
    void setReplacesTheBlockAndKeepsTheRest();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_WindowsSaving::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_WindowsSaving::writeThatWindowsRefusesLosesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<Held>("held");
    QTest::addColumn<QByteArray>("said");

    const QByteArray readOnly = "The file is read-only.";
    const QByteArray inUse = "Nothing was written to";
    QTest::newRow("set: read-only file") << "set" << true << Held::No << readOnly;
    QTest::newRow("new: read-only file") << "new" << true << Held::No << readOnly;
    QTest::newRow("set: file another program reads") << "set" << false << Held::ForReading << inUse;
    QTest::newRow("new: file another program reads") << "new" << false << Held::ForReading << inUse;
    QTest::newRow("set: file another program reads and writes")
        << "set" << false << Held::ForReadingAndWriting << inUse;
    QTest::newRow("new: file another program reads and writes")
        << "new" << false << Held::ForReadingAndWriting << inUse;
}

void tst_WindowsSaving::writeThatWindowsRefusesLosesNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, readOnly);
    QFETCH(Held, held);
    QFETCH(QByteArray, said);

    const QString file = writeFile(path("car.esc"), original());
    const std::wstring native = QDir::toNativeSeparators(file).toStdWString();
    if (readOnly)
        QVERIFY(SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_READONLY));
    const HANDLE other = holdOpen(file, held);
    QVERIFY(held == Held::No || other != INVALID_HANDLE_VALUE);

    const CliRun run = runCli({"params", command, file, "Drive Frequency=32 kHz"});
    if (other != INVALID_HANDLE_VALUE)
        CloseHandle(other);
    SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_NORMAL);

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(said), run.err.constData());
    QCOMPARE(readFile(file).toHex(' '), original().toHex(' '));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"car.esc"});
}

// The block is rewritten through a new file that replaces the old one;
// Windows lets that happen only once the old one is no longer open.
void tst_WindowsSaving::setReplacesTheBlockAndKeepsTheRest()
{
    const QString file = writeFile(path("car.esc"), original());
    const CliRun run = runCli({"params", "set", file, "Drive Frequency=32 kHz"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QByteArray expected = original();
    expected[0] = char(24);
    QCOMPARE(readFile(file).toHex(' '), expected.toHex(' '));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"car.esc"});
}

QTEST_GUILESS_MAIN(tst_WindowsSaving)
#include "tst_WindowsSaving.moc"
