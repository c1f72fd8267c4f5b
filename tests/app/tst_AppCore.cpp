/*
 * Tests the language stored in values and in user and system settings files, the hint the link
 * display asks for, the hint texts and the transfer line in each translation, and how language and
 * folder choices are written back. Each settings test builds a SettingsFixture, writes the user
 * and system files only when their bytes are non-empty, then calls LanguageSetting, UserSettings
 * or MainTexts and compares the result. Translations::use switches the active language, so
 * MainTexts::translated is called after it each time. Other tests check that a folder, a FIFO, an
 * oversized file, a file that is not settings, or a symbolic link at the user's settings path is
 * neither read nor replaced, and that the save reports why.
 */
#include "support/SettingsFixture.h"

#include "core/app/LanguageSetting.h"
#include "core/link/LinkDisplay.h"
#include "core/app/MainTexts.h"
#include "core/app/Translations.h"
#include "core/app/UserSettings.h"
#include "core/update/TransferMeter.h"
#include "core/update/UpdateStatus.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <QtTest>

Q_DECLARE_METATYPE(LinkDisplay::Hint)

class tst_AppCore : public QObject
{
    Q_OBJECT
private slots:
    // Each _data slot fills the rows that its namesake then runs once per row, taking the columns
    // with QFETCH.
    void languageFromStoredValue_data();
    void languageFromStoredValue();
    void languageFromSettingsFiles_data();
    void languageFromSettingsFiles();
    void hintAsksForWhatIsMissingFirst_data();
    void hintAsksForWhatIsMissingFirst();
    void hintsAreStoredWhole();
    void transferLineInEachLanguage_data();
    void transferLineInEachLanguage();
    void chosenLanguageIsReadFirst_data();
    void chosenLanguageIsReadFirst();
    void storedCodesAndNumbers_data();
    void storedCodesAndNumbers();
    void whatIsNoSettingsFileIsLeftAlone_data();
    void whatIsNoSettingsFileIsLeftAlone();
    void whatIsNotReadAsSettingsIsNeverWritten_data();
    void whatIsNotReadAsSettingsIsNeverWritten();
    void foldersAreRememberedForEachKindOfFile();
};

void tst_AppCore::languageFromStoredValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("language");

    // Digits map to themselves; the row names mark 1 as English and 0 as Japanese, and 0 is also
    // what every value that is not understood falls back to.
    QTest::newRow("text 1: English") << QVariant(QStringLiteral("1")) << 1;
    QTest::newRow("text 7") << QVariant(QStringLiteral("7")) << 7;
    QTest::newRow("text 9") << QVariant(QStringLiteral("9")) << 9;
    QTest::newRow("text 0: Japanese") << QVariant(QStringLiteral("0")) << 0;
    // A character that is no digit gives 0, the same result as Japanese.
    QTest::newRow("text E") << QVariant(QStringLiteral("E")) << 0;
    QTest::newRow("empty text") << QVariant(QString()) << 0;
    // Only the first character is taken, as long as the text fits the buffer named two rows below:
    // four characters plus a terminator fit, five do not.
    QTest::newRow("only the first character counts") << QVariant(QStringLiteral("2x")) << 2;
    QTest::newRow("four characters and terminator fill the buffer") << QVariant(QStringLiteral("3abc")) << 3;
    QTest::newRow("five characters are too long") << QVariant(QStringLiteral("3abcd")) << 0;
    QTest::newRow("first byte of a non-ASCII character") << QVariant(QStringLiteral("\u0131")) << 1;
    // A number is not read by its value but by its low byte taken as a character: 1 is no digit
    // and gives 0, while 0x35 gives 5 and the 64-bit 0x1234 gives 4 from its low byte 0x34.
    QTest::newRow("number 1") << QVariant(int(1)) << 0;
    QTest::newRow("number whose low byte is the digit 5") << QVariant(int(0x35)) << 5;
    QTest::newRow("64-bit number whose low byte is the digit 4") << QVariant(qint64(0x1234)) << 4;
    QTest::newRow("list of texts") << QVariant(QStringList{QStringLiteral("6")}) << 6;
    // Binary is read like text; eleven bytes give 0, and so do an empty array and a missing value.
    QTest::newRow("binary 1") << QVariant(QByteArray("1")) << 1;
    QTest::newRow("binary over ten bytes") << QVariant(QByteArray("12345678901")) << 0;
    QTest::newRow("empty binary") << QVariant(QByteArray()) << 0;
    QTest::newRow("missing") << QVariant() << 0;
}

// languageFromValue is static and takes the raw QVariant, whatever type it holds.
void tst_AppCore::languageFromStoredValue()
{
    QFETCH(QVariant, value);
    QFETCH(int, language);
    QCOMPARE(LanguageSetting::languageFromValue(value), language);
}

void tst_AppCore::languageFromSettingsFiles_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<int>("language");

    const auto ini = &SettingsFixture::languageIni;
    // With neither file present, the number is 0.
    QTest::newRow("no files") << QByteArray() << QByteArray() << 0;
    QTest::newRow("user's English") << ini("1") << QByteArray() << 1;
    // The quotes around the value are removed before its first character is read.
    QTest::newRow("quoted text") << ini("\"8\"") << QByteArray() << 8;
    QTest::newRow("system-wide English") << QByteArray() << ini("1") << 1;
    // The user file wins whenever it holds the value, even when that value is 0, which is also the
    // fallback.
    QTest::newRow("user's choice over the system's") << ini("0") << ini("1") << 0;
    // A user file without the value falls through to the system file.
    QTest::newRow("user file without the value") << QByteArray("[General]\nOther=1\n") << ini("7") << 7;
    // A user file over 64 kB is passed over as a whole, so the system's 7 is read even though the
    // user's file holds 1.
    QTest::newRow("user file over 64 kB passed over")
        << ini("1") + "[Padding]\nText=" + QByteArray(64 * 1024, 'x') + "\n" << ini("7") << 7;
    // An @Variant entry is read as the number it stores, by its low byte, as in languageFromValue.
    QTest::newRow("stored number whose low byte is the digit 7")
        << ini("@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x37)") << QByteArray() << 7;
}

void tst_AppCore::languageFromSettingsFiles()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the language in the registry");
#endif
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, system);
    QFETCH(int, language);

    SettingsFixture settings;
    if (!user.isEmpty())
        settings.writeUser(user);
    if (!system.isEmpty())
        settings.writeSystem(system);
    QCOMPARE(LanguageSetting::storedNumber(), language);
    // read() turns the number into a code: 0 gives ja, and every other number in these rows gives
    // en.
    QCOMPARE(LanguageSetting::read(), language == 0 ? QStringLiteral("ja") : QStringLiteral("en"));
}

void tst_AppCore::hintAsksForWhatIsMissingFirst_data()
{
    QTest::addColumn<ConnectionState>("adaptor");
    QTest::addColumn<ConnectionState>("device");
    QTest::addColumn<bool>("transferShown");
    QTest::addColumn<LinkDisplay::Hint>("hint");

    const ConnectionState off = ConnectionState::Off;
    const ConnectionState silent = ConnectionState::Silent;
    const ConnectionState on = ConnectionState::Connected;
    // The adaptor is checked first: unless it is Connected, the hint is NoAdaptor whatever the
    // device's state.
    QTest::newRow("nothing connected") << off << off << false << LinkDisplay::Hint::NoAdaptor;
    QTest::newRow("device answers, adaptor lost") << off << on << false << LinkDisplay::Hint::NoAdaptor;
    // Silent counts as not connected for the adaptor as well.
    QTest::newRow("adaptor state 1 is not connected") << silent << on << false << LinkDisplay::Hint::NoAdaptor;
    // Once the adaptor is Connected, a device that is Off or Silent gives NoDevice.
    QTest::newRow("adaptor open, device undetermined") << on << off << false << LinkDisplay::Hint::NoDevice;
    QTest::newRow("adaptor open, device silent") << on << silent << false << LinkDisplay::Hint::NoDevice;
    QTest::newRow("both connected") << on << on << false << LinkDisplay::Hint::Ready;
    // A shown transfer overrides both states and gives KeepConnected, even after both states have
    // dropped to Off.
    QTest::newRow("both connected, transfer shown") << on << on << true << LinkDisplay::Hint::KeepConnected;
    // The states a failure leaves come just before the status is cleared.
    QTest::newRow("states dropped, transfer still shown") << off << off << true << LinkDisplay::Hint::KeepConnected;
}

void tst_AppCore::hintAsksForWhatIsMissingFirst()
{
    QFETCH(ConnectionState, adaptor);
    QFETCH(ConnectionState, device);
    QFETCH(bool, transferShown);
    QFETCH(LinkDisplay::Hint, hint);
    QCOMPARE(LinkDisplay::hintFor(adaptor, device, transferShown), hint);
}

// The hints are compared by length, 49 characters in Japanese and 59 in English, so a cut-short
// text fails; each Translations::use must succeed before translated() reads the active language.
void tst_AppCore::hintsAreStoredWhole()
{
    QVERIFY(Translations::use(Translations::kJapanese));
    const MainTexts japanese = MainTexts::translated();
    QVERIFY(Translations::use(Translations::kEnglish));
    const MainTexts english = MainTexts::translated();
    QCOMPARE(japanese.hintNoAdaptor.size(), 49);
    QCOMPARE(english.hintNoAdaptor.size(), 59);
    // The Japanese label of the adaptor lamp must match exactly.
    QCOMPARE(japanese.usbAdaptorLamp, QStringLiteral("USBアダプタ接続"));
}

// An update's statuses as the main window receives them, each at its time
// in ms, and the line under the bar they leave, in each language.
using TimedStatuses = QList<QPair<qint64, UpdateStatus>>;
Q_DECLARE_METATYPE(TimedStatuses)

void tst_AppCore::transferLineInEachLanguage_data()
{
    QTest::addColumn<TimedStatuses>("statuses");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");

    // at builds one timed status with Wording::Fixed; sent and total default to 0 for stages that
    // carry no counts.
    const auto at = [](qint64 ms, UpdateStatus::Stage stage, qint64 sent = 0, qint64 total = 0) {
        return qMakePair(ms, UpdateStatus{stage, UpdateStatus::Wording::Fixed, sent, total});
    };
    using Stage = UpdateStatus::Stage;
    // begun opens each scenario: Starting, then a transfer of 100024 bytes with nothing sent, both
    // at time 0.
    const TimedStatuses begun{at(0, Stage::Starting), at(0, Stage::Transferring, 0, 100024)};

    // Until a Transferring status arrives, the line is empty.
    QTest::newRow("before the first count") << TimedStatuses{at(0, Stage::Starting)} << QString() << QString();
    // With no time elapsed, the rate and the time left are left out.
    QTest::newRow("no time passed yet") << begun << "0 of 100024 bytes" << "0 / 100024 バイト";
    // The rate is bytes over the time since the transfer began: 33000 bytes in 11 s is 3000
    // bytes/s, shown as 3.00 kB/s; the 67024 bytes left take 22.3 s, shown as 23 s, so the seconds
    // round up.
    QTest::newRow("a third at 3 kB/s") << (begun + TimedStatuses{at(11000, Stage::Transferring, 33000, 100024)})
                                       << "33000 of 100024 bytes, 3.00 kB/s, 23 s left"
                                       << "33000 / 100024 バイト、3.00 kB/s、残り 23 秒";
    // 10000 bytes in 10 s is 1.00 kB/s; the 90024 bytes left take 90.02 s, rounded up to 91 s and
    // shown as 1 min 31 s.
    QTest::newRow("a minute and more left")
        << (begun + TimedStatuses{at(10000, Stage::Transferring, 10000, 100024)})
        << "10000 of 100024 bytes, 1.00 kB/s, 1 min 31 s left" << "10000 / 100024 バイト、1.00 kB/s、残り 1 分 31 秒";
    // Finished replaces the counts with the time from the first status at 0 to Finished at 33700
    // ms, shown to a tenth of a second; the Closing after it leaves the line unchanged.
    QTest::newRow("every unit accepted")
        << (begun + TimedStatuses{at(17000, Stage::Transferring, 50000, 100024), at(33700, Stage::Finished),
                                  at(34700, Stage::Closing)})
        << "Transfer complete in 33.7 s" << "33.7 秒で転送完了";
    // A new Starting resets the meter, so time counts from 90000 ms: 250 bytes in 1 s give 0.25
    // kB/s, and the 250 bytes left take 1 s.
    QTest::newRow("the next update counts afresh")
        << (begun + TimedStatuses{at(33700, Stage::Finished), at(90000, Stage::Starting),
                                  at(90000, Stage::Transferring, 0, 500), at(91000, Stage::Transferring, 250, 500)})
        << "250 of 500 bytes, 0.25 kB/s, 1 s left" << "250 / 500 バイト、0.25 kB/s、残り 1 秒";
}

void tst_AppCore::transferLineInEachLanguage()
{
    QFETCH(TimedStatuses, statuses);
    QFETCH(QString, english);
    QFETCH(QString, japanese);

    // The meter is fed each status with its time, in order; the same meter is then formatted under
    // each language in turn.
    TransferMeter meter;
    for (const auto &[ms, status] : statuses)
        meter.follow(status, ms);
    QVERIFY(Translations::use(Translations::kJapanese));
    QCOMPARE(MainTexts::translated().transferDetail(meter), japanese);
    QVERIFY(Translations::use(Translations::kEnglish));
    QCOMPARE(MainTexts::translated().transferDetail(meter), english);
}

void tst_AppCore::chosenLanguageIsReadFirst_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("number");

    const auto ini = &SettingsFixture::languageIni;
    // A code the user chooses wins over a system number and over the user's own earlier number; en
    // is stored as 1 and ja as 0.
    QTest::newRow("English over the system's Japanese") << QByteArray() << ini("0") << "en" << "1";
    QTest::newRow("Japanese over the system's English") << QByteArray() << ini("1") << "ja" << "0";
    QTest::newRow("Japanese over the user's own English") << ini("1") << QByteArray() << "ja" << "0";
    // Storing the language must keep the user's other sections, such as a remembered folder.
    QTest::newRow("beside the user's other settings")
        << QByteArray("[Folders]\nesc=/home\n") << QByteArray() << "en" << "1";
}

// Stored as its code, and as the number an earlier version reads.
void tst_AppCore::chosenLanguageIsReadFirst()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the choice in the registry");
#endif
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, system);
    QFETCH(QString, chosen);
    QFETCH(QString, number);

    SettingsFixture settings;
    if (!user.isEmpty())
        settings.writeUser(user);
    if (!system.isEmpty())
        settings.writeSystem(system);
    // An empty string from storeLanguage means the save worked; otherwise it returns the message
    // to show.
    QCOMPARE(UserSettings::storeLanguage(chosen), QString());
    QCOMPARE(LanguageSetting::read(), chosen);
    // The user file is reopened directly as INI to check both keys: the code, and the number as
    // text.
    const QSettings stored(LanguageSetting::userLocation(), QSettings::IniFormat);
    QCOMPARE(stored.value("SOFTWARE/Microsoft/Windows/CurrentVersion/Merendor/LanguageCode"), QVariant(chosen));
    QCOMPARE(stored.value("SOFTWARE/Microsoft/Windows/CurrentVersion/Merendor/Language"), QVariant(number));
    // Only the row that began with a Folders section checks that this section survived.
    if (user.startsWith("[Folders]"))
        QCOMPARE(stored.value("Folders/esc"), QVariant(QStringLiteral("/home")));
}

void tst_AppCore::storedCodesAndNumbers_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QString>("language");

    const auto ini = &SettingsFixture::languageIni;
    // This is the group the LanguageCode and Language keys are read from, written by hand as a
    // section header.
    const QByteArray section = "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor]\n";
    // Without a code, the user's number still wins over the system's number.
    QTest::newRow("an earlier version's English") << ini("1") << ini("0") << "en";
    QTest::newRow("an earlier version's Japanese") << ini("0") << ini("1") << "ja";
    // A code for a shipped language wins over the number next to it.
    QTest::newRow("the code over the number")
        << section + "LanguageCode=ja\nLanguage=1\n" << ini("1") << "ja";
    // A code with no shipped translation is ignored, and the user's number is used instead.
    QTest::newRow("a code not shipped: the user's number")
        << section + "LanguageCode=xx\nLanguage=1\n" << QByteArray() << "en";
    // A code that looks like a path is refused, so the number is taken, here from the system file
    // because the user file holds none.
    QTest::newRow("a path for a code: the system's number")
        << section + "LanguageCode=../../../tmp/x\n" << ini("1") << "en";
    // An empty code is ignored too; the system's 3 gives en, as every number except 0 does.
    QTest::newRow("an empty code: the system's number") << section + "LanguageCode=\n" << ini("3") << "en";
    // A code found only in the system file is not taken, and with no number anywhere the result is
    // the ja fallback.
    QTest::newRow("the code read as the user's only")
        << QByteArray() << section + "LanguageCode=en\n" << "ja";
}

// A choice stored by an earlier version is read as it always was; a code is
// taken only for a language the program speaks and only from the user.
void tst_AppCore::storedCodesAndNumbers()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, system);
    QFETCH(QString, language);

    SettingsFixture settings;
    if (!user.isEmpty())
        settings.writeUser(user);
    if (!system.isEmpty())
        settings.writeSystem(system);
    QCOMPARE(LanguageSetting::read(), language);
}

void tst_AppCore::whatIsNoSettingsFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a folder") << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("a FIFO nobody writes to") << "fifo";
#endif
    QTest::newRow("a file over 64 kB") << "large";
}

// Neither read (a FIFO would hold the program) nor replaced.
void tst_AppCore::whatIsNoSettingsFileIsLeftAlone()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps the settings in the registry");
#endif
    QFETCH(QString, what);
    SettingsFixture settings;
    // userLocation is the user's settings path; each row puts something there that must stay
    // untouched.
    const QString path = LanguageSetting::userLocation();
    // Padding takes this file over 64 kB, and the remembered folder in it must not be read back
    // either.
    const QByteArray large = "[Folders]\nesc=/tmp\n[Padding]\nText=" + QByteArray(64 * 1024, 'x') + "\n";
    if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
#ifdef Q_OS_UNIX
    else if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    else
        settings.writeUser(large);
    // The file's kind and size are taken before the calls so they can be compared afterwards.
    const QFileInfo before(path);

    // The message names the path with native separators.
    QCOMPARE(UserSettings::storeLanguage(QStringLiteral("en")),
             QStringLiteral("The language could not be saved in %1.").arg(QDir::toNativeSeparators(path)));
    // No folder is remembered at such a path, and none is read from it.
    QVERIFY(!UserSettings::rememberFolder(QStringLiteral("*.esc"), QDir::tempPath()));
    QCOMPARE(UserSettings::folderFor(QStringLiteral("*.esc")), QString());

    const QFileInfo after(path);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
}

// The same bytes on every run: a file of no text format, as a document of
// another program might be.
QByteArray randomBytes()
{
    // A linear congruential step with a fixed seed, wrapping modulo 2^32 as unsigned arithmetic
    // does; the top byte of each state is kept, 512 bytes in all.
    QByteArray bytes;
    quint32 state = 12345;
    for (int i = 0; i < 512; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.append(char(state >> 24));
    }
    return bytes;
}

void tst_AppCore::whatIsNotReadAsSettingsIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("reason");

    const QString notSettings = QStringLiteral("cannot be read as a settings file, so it is left as it is.");
    const QString link = QStringLiteral("is a symbolic link, and the file it points to is not replaced.");
    QTest::newRow("random bytes") << randomBytes() << false << notSettings;
    // The eleven bytes are given by length because the data holds bytes no text would; each line
    // holds an equals sign, yet the file must still not pass as settings.
    QTest::newRow("binary lines that each hold an equals sign")
        << QByteArray("\x8f\x01=\xfe\xff\n\x93=\x07\x10\n", 11) << false << notSettings;
    // Plain text with no key=value lines is refused too.
    QTest::newRow("a text of no settings") << QByteArray("Shopping list\nmilk\n") << false << notSettings;
    // When linked is set, the content goes into a document that the settings path links to; a link
    // is refused whatever it points to.
    QTest::newRow("a link to a document") << QByteArray("My notes\n") << true << link;
    QTest::newRow("a link to a settings file") << QByteArray("[Folders]\nesc=/home\n") << true << link;
    // Empty content leaves the document unwritten, so the link points to nothing.
    QTest::newRow("a link to nothing") << QByteArray() << true << link;
}

// Written, such a file would lose what it holds; through a link, the file
// the link points to would be replaced. Either is left as it is, and the
// message says why.
void tst_AppCore::whatIsNotReadAsSettingsIsNeverWritten()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows keeps the settings in the registry");
#else
    QFETCH(QByteArray, content);
    QFETCH(bool, linked);
    QFETCH(QString, reason);

    SettingsFixture settings;
    QTemporaryDir documents;
    const QString path = LanguageSetting::userLocation();
    const QString document = documents.filePath(QStringLiteral("notes.txt"));
    if (!linked) {
        settings.writeUser(content);
    } else {
        if (!content.isEmpty())
            writeFile(document, content);
        // QFile::link makes the settings path a symbolic link to the document.
        QVERIFY(QFile::link(document, path));
    }

    // The message gives the path and the reason named by the row.
    QCOMPARE(UserSettings::storeLanguage(QStringLiteral("en")),
             QStringLiteral("The language could not be saved: %1 %2").arg(path, reason));
    QVERIFY(!UserSettings::rememberFolder(QStringLiteral("*.esc"), QDir::tempPath()));

    // The link itself must still be there, and its target must be neither created nor changed.
    QCOMPARE(QFileInfo(path).isSymLink(), linked);
    if (linked)
        QCOMPARE(QFileInfo::exists(document), !content.isEmpty());
    if (!content.isEmpty())
        QCOMPARE(readFile(linked ? document : path), content);
    // Nothing is read from the refused file, so the language falls back to ja.
    QCOMPARE(LanguageSetting::read(), QStringLiteral("ja"));
#endif
}

// Folders are remembered for each filter pattern, and a folder that no longer exists is not given
// back.
void tst_AppCore::foldersAreRememberedForEachKindOfFile()
{
    SettingsFixture settings;
    QTemporaryDir cars;
    QTemporaryDir firmware;
    QTemporaryDir gone;
    const QString gonePath = gone.path();
    QVERIFY(UserSettings::rememberFolder(QStringLiteral("*.esc"), cars.path()));
    QVERIFY(UserSettings::rememberFolder(QStringLiteral("*.upd"), firmware.path()));
    QVERIFY(UserSettings::rememberFolder(QStringLiteral("*.*"), gonePath));
    // The folder is removed after it is remembered, and folderFor then returns an empty string for
    // its pattern.
    QVERIFY(gone.remove());

    QCOMPARE(UserSettings::folderFor(QStringLiteral("*.esc")), cars.path());
    QCOMPARE(UserSettings::folderFor(QStringLiteral("*.upd")), firmware.path());
    // A pattern that was never remembered gives an empty string.
    QCOMPARE(UserSettings::folderFor(QStringLiteral("*.log")), QString());
    QCOMPARE(UserSettings::folderFor(QStringLiteral("*.*")), QString());
    // Remembering folders stores no language, so read still falls back to ja.
    QCOMPARE(LanguageSetting::read(), QStringLiteral("ja"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no windows.
QTEST_GUILESS_MAIN(tst_AppCore)
#include "tst_AppCore.moc"
