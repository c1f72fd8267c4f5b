// The language setting as Windows keeps it: the value "Language" under
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Merendor,
// written here with reg.exe, as an installer or an administrator writes it;
// the user's choice under the same key of HKEY_CURRENT_USER.
#include "support/SettingsFixture.h"

#include "core/app/LanguageSetting.h"
#include "core/app/UserSettings.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

namespace {
// The machine-wide key; regAdd writes under it in either the 64-bit or the 32-bit registry view,
// and choiceIsStoredAsCodeAndNumber reads it back through QSettings in the 64-bit view.
const QString kKey = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor");
const QString kUserKey = QStringLiteral("HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor");

// reg.exe's output; empty when it failed.
QString reg(const QStringList &arguments)
{
    // A timeout after 30 s, a crash or any non-zero exit code all yield an empty string, so
    // callers treat empty as failure.
    QProcess reg;
    reg.start(QStringLiteral("reg.exe"), arguments);
    if (!reg.waitForFinished(30000) || reg.exitStatus() != QProcess::NormalExit || reg.exitCode() != 0)
        return QString();
    // The appended newline keeps a successful run non-empty even when reg.exe prints nothing,
    // which is what regAdd and regAddUser test with isEmpty().
    return QString::fromLocal8Bit(reg.readAllStandardOutput()) + QStringLiteral("\n");
}

// Stores the value in the given view of the registry ("64" or "32").
bool regAdd(const QString &view, const QString &type, const QString &data)
{
    // /f overwrites an existing value without a prompt, and /reg: picks the view, so a row can
    // give each view its own value.
    return !reg({QStringLiteral("add"), kKey, QStringLiteral("/v"), QStringLiteral("Language"), QStringLiteral("/t"), type,
                 QStringLiteral("/d"), data, QStringLiteral("/f"), QStringLiteral("/reg:") + view})
                .isEmpty();
}

// Stores a text value under the user's key.
bool regAddUser(const QString &name, const QString &data)
{
    // The user's values are always written as REG_SZ and with no /reg: view argument.
    return !reg({QStringLiteral("add"), kUserKey, QStringLiteral("/v"), name, QStringLiteral("/t"),
                 QStringLiteral("REG_SZ"), QStringLiteral("/d"), data, QStringLiteral("/f")})
                .isEmpty();
}

// The value's type and data as reg.exe shows them ("REG_SZ en").
QString regQueryUser(const QString &name)
{
    // An empty result here, from a failed query, falls through to no match below.
    const QString shown = reg({QStringLiteral("query"), kUserKey, QStringLiteral("/v"), name});
    // MultilineOption lets ^ and $ match at each line of reg.exe's listing; name goes into the
    // pattern as it stands. For "    LanguageCode    REG_SZ    en" the captures are "REG_SZ" and
    // "en".
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^\\s*") + name + QStringLiteral("\\s+(REG_\\w+)\\s+(.*?)\\s*$"),
                           QRegularExpression::MultilineOption)
            .match(shown);
    // Yields "REG_SZ en" for the example above, or an empty string when the value is not listed.
    return line.hasMatch() ? line.captured(1) + QLatin1Char(' ') + line.captured(2) : QString();
}
}

class tst_WindowsLanguage : public QObject
{
    Q_OBJECT

private slots:
    void languageFromTheRegistry_data();
    void languageFromTheRegistry();
    void usersChoiceFromTheRegistry_data();
    void usersChoiceFromTheRegistry();
    void choiceIsStoredAsCodeAndNumber_data();
    void choiceIsStoredAsCodeAndNumber();
};

// The rows expect the language from the first byte of the value's data read as a digit character,
// and 0 (Japanese) whenever there is no value, no digit or data too long.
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
    // Four characters still fit, so the leading 3 is read; one more character makes it too long,
    // and the next row falls back to 0.
    QTest::newRow("text that fills the buffer") << "REG_SZ" << "3abc" << none << none << 3;
    QTest::newRow("text too long for it") << "REG_SZ" << "3abcd" << none << none << 0;
    QTest::newRow("expandable text") << "REG_EXPAND_SZ" << "2" << none << none << 2;
    QTest::newRow("list of texts") << "REG_MULTI_SZ" << "6" << none << none << 6;
    // The DWORD 1 is stored low byte first, and that byte is not a digit character; 0x35 is the
    // character '5'.
    QTest::newRow("number 1: its low byte is no digit") << "REG_DWORD" << "1" << none << none << 0;
    QTest::newRow("number whose low byte is the digit 5") << "REG_DWORD" << "0x35" << none << none << 5;
    QTest::newRow("binary, first byte the digit 4") << "REG_BINARY" << "3400" << none << none << 4;
    QTest::newRow("32-bit view only, as a 32-bit installer writes") << none << none << "REG_SZ" << "1" << 1;
    // With both views written, the 64-bit view's 0 wins over the 32-bit view's 1.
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
    // An empty type leaves that view without a value.
    if (!type64.isEmpty())
        QVERIFY(regAdd(QStringLiteral("64"), type64, data64));
    if (!type32.isEmpty())
        QVERIFY(regAdd(QStringLiteral("32"), type32, data32));
    QCOMPARE(LanguageSetting::storedNumber(), language);
}

// The rows give the order of precedence: the user's LanguageCode, then the user's numeric
// Language, then the machine's number. A code for a language that is not shipped is passed over.
void tst_WindowsLanguage::usersChoiceFromTheRegistry_data()
{
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<QString>("userNumber");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("language");

    const QString none;
    QTest::newRow("the machine's English") << none << none << "1" << "en";
    QTest::newRow("an earlier version's English over the machine's Japanese") << none << "1" << "0" << "en";
    QTest::newRow("an earlier version's Japanese over the machine's English") << none << "0" << "1" << "ja";
    QTest::newRow("the code over both numbers") << "ja" << "1" << "1" << "ja";
    QTest::newRow("English by its code") << "en" << none << "0" << "en";
    QTest::newRow("a code not shipped: the machine's number") << "xx" << none << "1" << "en";
}

// A choice stored by an earlier version is read as it always was; a code
// only for a language the program speaks.
void tst_WindowsLanguage::usersChoiceFromTheRegistry()
{
    QFETCH(QString, userCode);
    QFETCH(QString, userNumber);
    QFETCH(QString, machine);
    QFETCH(QString, language);

    SettingsFixture settings;
    // Every row writes the machine's value in the 64-bit view, so the user's values are always
    // read against one.
    QVERIFY(regAdd(QStringLiteral("64"), QStringLiteral("REG_SZ"), machine));
    if (!userCode.isEmpty())
        QVERIFY(regAddUser(QStringLiteral("LanguageCode"), userCode));
    if (!userNumber.isEmpty())
        QVERIFY(regAddUser(QStringLiteral("Language"), userNumber));
    QCOMPARE(LanguageSetting::read(), language);
}

void tst_WindowsLanguage::choiceIsStoredAsCodeAndNumber_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("number");

    // The expected values are in regQueryUser's "type data" form; English is stored as the number
    // 1 and Japanese as 0.
    QTest::newRow("English over the machine's Japanese") << "en" << "0" << "REG_SZ en" << "REG_SZ 1";
    QTest::newRow("Japanese over the machine's English") << "ja" << "1" << "REG_SZ ja" << "REG_SZ 0";
}

// Under HKEY_CURRENT_USER, without touching the machine's value.
void tst_WindowsLanguage::choiceIsStoredAsCodeAndNumber()
{
    QFETCH(QString, chosen);
    QFETCH(QString, machine);
    QFETCH(QString, code);
    QFETCH(QString, number);

    SettingsFixture settings;
    QVERIFY(regAdd(QStringLiteral("64"), QStringLiteral("REG_SZ"), machine));
    // The test takes an empty result as success.
    QCOMPARE(UserSettings::storeLanguage(chosen), QString());
    QCOMPARE(LanguageSetting::read(), chosen);
    QCOMPARE(regQueryUser(QStringLiteral("LanguageCode")), code);
    QCOMPARE(regQueryUser(QStringLiteral("Language")), number);
    // The user's number now outweighs the machine's: in the first row the machine holds 0, but
    // "REG_SZ 1" makes 1 the expected result.
    QCOMPARE(LanguageSetting::storedNumber(), number.endsWith(QLatin1Char('1')) ? 1 : 0);
    // The machine's value must still be the text written at the start, read back from the 64-bit
    // view.
    QCOMPARE(QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor"),
                       QSettings::Registry64Format)
                 .value(QStringLiteral("Language")),
             QVariant(machine));
}

// These tests only run reg.exe and read settings, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_WindowsLanguage)
#include "tst_WindowsLanguage.moc"
