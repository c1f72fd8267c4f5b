// The faces the windows draw with, as Windows' own font list offers them
// (Qt's windows platform). A Windows machine has Arial and Yu Gothic UI or
// Meiryo UI; Wine offers the Linux host's Liberation Sans and Noto Sans CJK
// JP. Either way each text must come from a face the program names, never
// from whatever face Windows puts in for a missing one, and every character
// of the window's texts must be in it.
#include "core/app/MainTexts.h"
#include "core/app/Translations.h"
#include "render/WindowFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QtTest>

class tst_WindowsFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsComeFromANamedFace_data();
    void textsComeFromANamedFace();
};

void tst_WindowsFonts::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    qInfo("Faces this host offers: %s", qPrintable(QFontDatabase::families().join(QStringLiteral(", "))));
}

void tst_WindowsFonts::textsComeFromANamedFace_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QStringList>("faces");
    QTest::addColumn<QStringList>("texts");

    QVERIFY(Translations::use(Translations::kJapanese));
    const MainTexts japanese = MainTexts::translated();
    QVERIFY(Translations::use(Translations::kEnglish));
    const MainTexts english = MainTexts::translated();
    QTest::newRow("Japanese") << true << QStringList{"Noto Sans CJK JP", "Yu Gothic UI", "Meiryo UI"}
                              << QStringList{japanese.hintNoAdaptor, japanese.usbAdaptorLamp, japanese.textTransferring};
    QTest::newRow("English") << false << QStringList{"Liberation Sans", "Arial"}
                             << QStringList{english.hintNoAdaptor, english.usbAdaptorLamp, english.textTransferring};
}

void tst_WindowsFonts::textsComeFromANamedFace()
{
    QFETCH(bool, japanese);
    QFETCH(QStringList, faces);
    QFETCH(QStringList, texts);

    for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
        const QFont font = WindowFonts::font(12, weight, japanese);
        const QString face = QFontInfo(font).family();
        QVERIFY2(faces.contains(face), qPrintable(face));
        const QFontMetrics metrics(font);
        for (const QString &text : texts) {
            for (const QChar c : text)
                QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("%1 has no %2").arg(face, c)));
        }
    }
}

QTEST_MAIN(tst_WindowsFonts)
#include "tst_WindowsFonts.moc"
