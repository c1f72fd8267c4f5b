// The language setting as Windows keeps it: the value "Language" under
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Merendor,
// written here with reg.exe, as an installer or an administrator writes it.
#include "support/SettingsFixture.h"

#include "core/app/LanguageSetting.h"

#include <QProcess>
#include <QtTest>

namespace {
const QString kKey = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor");

// Stores the value in the given view of the registry ("64" or "32").
bool regAdd(const QString &view, const QString &type, const QString &data)
{
    QProcess reg;
    reg.start(QStringLiteral("reg.exe"), {QStringLiteral("add"), kKey, QStringLiteral("/v"), QStringLiteral("Language"),
                                          QStringLiteral("/t"), type, QStringLiteral("/d"), data, QStringLiteral("/f"),
                                          QStringLiteral("/reg:") + view});
    return reg.waitForFinished(30000) && reg.exitStatus() == QProcess::NormalExit && reg.exitCode() == 0;
}
}

class tst_WindowsLanguage : public QObject
{
    Q_OBJECT

private slots:
    void languageFromTheRegistry_data();
    void languageFromTheRegistry();
};

void tst_WindowsLanguage::languageFromTheRegistry_data()
{
    QTest::addColumn<QString>("type64");
    QTest::addColumn<QString>("data64");
    QTest::addColumn<QString>("type32");
    QTest::addColumn<QString>("data32");
    QTest::addColumn<int>("language");

    const QString none;
    QTest::newRow("no value: Japanese") << none << none << none << none << 0;
    QTest::newRow("text 1: English") << "REG_SZ" << "1" << none << none << 1;
    QTest::newRow("text 0: Japanese") << "REG_SZ" << "0" << none << none << 0;
    QTest::newRow("text 9") << "REG_SZ" << "9" << none << none << 9;
    QTest::newRow("text that fills the buffer") << "REG_SZ" << "3abc" << none << none << 3;
    QTest::newRow("text too long for it") << "REG_SZ" << "3abcd" << none << none << 0;
    QTest::newRow("expandable text") << "REG_EXPAND_SZ" << "2" << none << none << 2;
    QTest::newRow("list of texts") << "REG_MULTI_SZ" << "6" << none << none << 6;
    QTest::newRow("number 1: its low byte is no digit") << "REG_DWORD" << "1" << none << none << 0;
    QTest::newRow("number whose low byte is the digit 5") << "REG_DWORD" << "0x35" << none << none << 5;
    QTest::newRow("binary, first byte the digit 4") << "REG_BINARY" << "3400" << none << none << 4;
    QTest::newRow("32-bit view only, as a 32-bit installer writes") << none << none << "REG_SZ" << "1" << 1;
    QTest::newRow("64-bit view first") << "REG_SZ" << "0" << "REG_SZ" << "1" << 0;
}

void tst_WindowsLanguage::languageFromTheRegistry()
{
    QFETCH(QString, type64);
    QFETCH(QString, data64);
    QFETCH(QString, type32);
    QFETCH(QString, data32);
    QFETCH(int, language);

    SettingsFixture settings;
    if (!type64.isEmpty())
        QVERIFY(regAdd(QStringLiteral("64"), type64, data64));
    if (!type32.isEmpty())
        QVERIFY(regAdd(QStringLiteral("32"), type32, data32));
    QCOMPARE(LanguageSetting::read(), language);
}

QTEST_GUILESS_MAIN(tst_WindowsLanguage)
#include "tst_WindowsLanguage.moc"
