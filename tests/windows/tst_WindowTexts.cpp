/*
 * Checks that the main, parameter, graph and about windows lay out their texts in Japanese and
 * English. Each text must be drawn whole, inside its own place, inside the window and clear of
 * every other control. Helpers gather PlacedText records from labels, push buttons, the graph
 * window's image buttons, the main window's skin and the graph plots. checkTexts measures each
 * record with QFontMetricsF itself, and checkLabelsClear compares widget rectangles. The last test
 * drives one FittedLabel through shrinking its font and then cutting its text. If initTestCase
 * finds a font missing, the remaining tests are skipped.
 */
#include "support/LogFixture.h"
#include "support/Modals.h"
#include "support/SettingsFixture.h"

#include "windows/main/AboutDialog.h"
#include "windows/main/MainWindow.h"
#include "core/app/MainTexts.h"
#include "core/app/Translations.h"
#include "render/SkinPainter.h"
#include "windows/graph/GraphWindow.h"
#include "render/GraphButtonFace.h"
#include "windows/common/ImageButton.h"
#include "core/graph/GraphLayout.h"
#include "render/GraphPainter.h"
#include "windows/params/ParamWindow.h"
#include "windows/common/FittedLabel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// A text as a window shows it: where, in which font, aligned how.
struct PlacedText
{
    // Name of the widget the text belongs to; checkTexts lets a text overlap only the control with
    // this name, and messages report it.
    QString owner;
    QString text;
    // Place in window coordinates, since every control's rectangle is moved by its position in the
    // window.
    QRectF place;
    QFont font;
    // Qt alignment and word-wrap flags, passed unchanged to the measuring call.
    int flags;
    // Set only from a FittedLabel's shown() result.
    bool elided = false;
};

// Unnamed controls are reported by class name, so two unnamed controls of one class share a name
// and are never checked against each other in checkTexts.
QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Where the text's glyphs fall when it is drawn into its place, measured here
// rather than asked of the code that fits the texts.
QRectF covered(const PlacedText &t)
{
    return QFontMetricsF(t.font).boundingRect(t.place, t.flags, t.text);
}

QString overflow(const PlacedText &t)
{
    const QRectF needed = covered(t);
    // Half a pixel of slack on each side, so fractional glyph bounds are not failed against
    // integer widget rectangles.
    if (t.place.adjusted(-0.5, -0.5, 0.5, 0.5).contains(needed))
        return QString();
    return QStringLiteral("%1: \"%2\" needs %3x%4 at %5,%6 in %7x%8 at %9,%10")
        .arg(t.owner, t.text)
        .arg(needed.width()).arg(needed.height()).arg(needed.x()).arg(needed.y())
        .arg(t.place.width()).arg(t.place.height()).arg(t.place.x()).arg(t.place.y());
}

QList<QWidget *> visibleControls(const QWidget &window)
{
    QList<QWidget *> controls;
    // Only direct children count, and only those that would show along with the window, even while
    // the window itself is hidden.
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&window))
            controls << child;
    }
    return controls;
}

// Every label's text as it is drawn, and every button's caption in the room
// its face or frame leaves it.
QList<PlacedText> textsOfControls(const QWidget &window)
{
    QList<PlacedText> texts;
    for (QWidget *control : visibleControls(window)) {
        if (auto *fitted = qobject_cast<FittedLabel *>(control)) {
            // A FittedLabel is measured by what shown() reports, which may be a smaller font or a
            // cut text, not by its own text and font.
            const TextFit::Result shown = fitted->shown();
            const int flags = int(fitted->alignment()) | (fitted->wordWrap() ? int(Qt::TextWordWrap) : 0);
            texts << PlacedText{nameOf(control), shown.text, fitted->contentsRect().translated(fitted->pos()),
                                shown.font, flags, shown.elided};
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            // Labels with no text are left out.
            if (!label->text().isEmpty()) {
                texts << PlacedText{nameOf(control), label->text(), label->contentsRect().translated(label->pos()),
                                    label->font(), int(label->alignment())};
            }
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            // The caption's room is what the button's own style gives its contents, so the check
            // follows that style's margins.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            texts << PlacedText{nameOf(control), button->text(), contents.translated(button->pos()), button->font(),
                                Qt::AlignCenter};
        } else if (auto *face = qobject_cast<ImageButton *>(control); face && qobject_cast<const GraphWindow *>(&window)) {
            const QSize room = GraphButtonFace::captionRoom(face->size());
            texts << PlacedText{nameOf(control), face->text(), QRectF(face->pos() + QPoint(3, 0), room),
                                GraphButtonFace::captionFont(face->text(), face->size()), Qt::AlignCenter};
        }
    }
    return texts;
}

// The labels of the main window's skin and of its label buttons.
QList<PlacedText> textsOfSkin(const MainWindow &window, bool japanese)
{
    QList<PlacedText> texts;
    const MainTexts &words = window.texts();
    // Skin texts are painted on the background, so SkinPainter is asked for them; japanese picks
    // which set is laid out.
    for (const SkinPainter::SkinText &t : SkinPainter::backgroundTexts(words, japanese))
        texts << PlacedText{QStringLiteral("skin"), t.text, t.place, t.font, t.flags};
    const struct
    {
        int id;
        QString label;
    } buttons[] = {{1006, words.updateButton}, {1056, words.paramButton}, {1058, words.aboutButton}};
    for (const auto &b : buttons) {
        const QWidget *button = window.findChild<QWidget *>(QString::number(b.id));
        const QSizeF room = SkinPainter::labelRoom(button->size());
        const QPointF corner = QPointF(button->pos()) + QPointF((button->width() - room.width()) / 2, 0);
        texts << PlacedText{QString::number(b.id), b.label, QRectF(corner, room),
                            SkinPainter::labelFont(b.label, button->size(), japanese), Qt::AlignCenter};
    }
    return texts;
}

// The texts the graph window paints around its plots, each where it is drawn
// from its top-left corner.
QList<PlacedText> textsOfPlots(GraphWindow &window)
{
    QList<PlacedText> texts;
    // Both plot areas are redrawn with the window's background colour to get the labels where the
    // painter would place them.
    const auto plots = window.model().redraw({GraphLayout::plotArea(1), GraphLayout::plotArea(2)}, false,
                                             GraphPainter::look(window.palette().color(QPalette::Window)));
    const QFont font = GraphPainter::labelFont();
    const QFontMetricsF metrics(font);
    for (const PlotGeometry &plot : plots) {
        for (const PlotGeometry::Label &label : plot.labels) {
            // A label's place is exactly its text's size, so only leaving the window or hitting a
            // control can fail it.
            const QRectF place(label.topLeft, metrics.size(0, label.text));
            texts << PlacedText{QStringLiteral("plot"), label.text, place, font, Qt::AlignLeft | Qt::AlignTop};
        }
    }
    return texts;
}

// Checks that each text fits its place whole, if need be at a smaller size,
// stays inside the window and runs into no control but its own.
void checkTexts(const QWidget &window, const QList<PlacedText> &texts)
{
    const QRectF inside(QPointF(0, 0), QSizeF(window.size()));
    const QList<QWidget *> controls = visibleControls(window);
    for (const PlacedText &text : texts) {
        // A cut-short text fails even if what is left fits, because the whole text must show.
        QVERIFY2(!text.elided, qPrintable(QStringLiteral("%1 is cut short: \"%2\"").arg(text.owner, text.text)));
        QVERIFY2(overflow(text).isEmpty(), qPrintable(overflow(text)));
        const QRectF glyphs = covered(text);
        QVERIFY2(inside.contains(glyphs), qPrintable(QStringLiteral("\"%1\" leaves the window").arg(text.text)));
        // A text may overlap its own control, as a caption does its button; any other visible
        // control fails it.
        for (const QWidget *control : controls) {
            if (nameOf(control) == text.owner)
                continue;
            QVERIFY2(!glyphs.intersects(QRectF(control->geometry())),
                     qPrintable(QStringLiteral("\"%1\" of %2 runs into %3").arg(text.text, text.owner, nameOf(control))));
        }
    }
}

// No label's rectangle covers another control.
void checkLabelsClear(const QWidget &window)
{
    const QList<QWidget *> controls = visibleControls(window);
    // Only labels are checked as the covering side, so two buttons overlapping each other pass
    // here.
    for (const QWidget *label : controls) {
        if (!qobject_cast<const QLabel *>(label))
            continue;
        for (const QWidget *other : controls) {
            QVERIFY2(other == label || !label->geometry().intersects(other->geometry()),
                     qPrintable(QStringLiteral("%1 overlaps %2").arg(nameOf(label), nameOf(other))));
        }
    }
}

} // namespace

class tst_WindowTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void mainWindowTextsFit_data();
    void mainWindowTextsFit();
    void parameterWindowTextsFit_data();
    void parameterWindowTextsFit();
    void graphWindowTextsFit_data();
    void graphWindowTextsFit();
    void aboutBoxTextsFit();

    void aLabelTooLongIsSetSmallerThenCutShort();
};

// The faces the windows name must be the ones the suite sees.
void tst_WindowTexts::initTestCase()
{
    // QVERIFY2 returns on the first missing family, so the second is checked only when the first
    // is there.
    for (const char *family : {"Liberation Sans", "Noto Sans CJK JP"}) {
        QVERIFY2(QFontDatabase::hasFamily(QString::fromLatin1(family)),
                 qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps").arg(QLatin1String(family))));
    }
}

void tst_WindowTexts::mainWindowTextsFit_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("Japanese") << QByteArray("0") << true;
    QTest::newRow("English") << QByteArray("1") << false;
}

// Each hint in turn, and the longest texts the status line is given.
void tst_WindowTexts::mainWindowTextsFit()
{
    QFETCH(QByteArray, language);
    QFETCH(bool, japanese);

    SettingsFixture settings;
    // The setting is written before the window is built, so the window starts in that language.
    settings.writeUser(SettingsFixture::languageIni(language));
    MainWindow window;
    window.setVersionText(QStringLiteral("Ver 10.23"));
    const QStringList openProblems{
        QStringLiteral("/dev/ttyUSB0: Permission denied. Add your user to the serial-port group (sudo usermod -aG "
                       "dialout $USER) and log in again, or install the udev rule from the README."),
        QStringLiteral("/dev/ttyUSB0: Permission error while locking the device: the port is in use by another "
                       "program. Close that program, or wait until it lets the port go, and try again.")};
    const QStringList statuses{window.texts().textTransferring + QStringLiteral("100%"), QStringLiteral("Transferring 100%"),
                               window.texts().textSuccess, window.texts().textFinished};
    // The i-th state pair is shown with the i-th status, so the fourth status, textFinished, is
    // shown only after the loop.
    const QList<QPair<int, int>> states{{0, 0}, {2, 0}, {2, 2}};
    for (const QString &openProblem : openProblems) {
        window.setOpenProblem(openProblem);
        for (int i = 0; i < states.size(); ++i) {
            window.setConnectionStates(ConnectionState(states[i].first), ConnectionState(states[i].second));
            window.setStatusText(statuses[i]);
            // Grabbing renders the window once, so its layout is in place before geometry is read.
            window.grab();
            checkLabelsClear(window);
            checkTexts(window, textsOfControls(window));
        }
    }
    window.setStatusText(statuses.last());
    checkTexts(window, textsOfControls(window));
    checkTexts(window, textsOfSkin(window, japanese));

    // A transfer of a megabyte going slowly: its bar, its line and the hint
    // that asks to keep the device connected.
    window.setConnectionStates(ConnectionState::Connected, ConnectionState::Connected);
    window.showUpdateStatus({UpdateStatus::Stage::Starting, UpdateStatus::Wording::Fixed, 0, 0});
    window.showUpdateStatus({UpdateStatus::Stage::Transferring, UpdateStatus::Wording::Fixed, 0, 1048576});
    QTest::qWait(20);
    window.showUpdateStatus({UpdateStatus::Stage::Transferring, UpdateStatus::Wording::Fixed, 1000, 1048576});
    // The bar must be showing, or its texts would not be among those checked.
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("transferBar"))->isVisibleTo(&window));
    window.grab();
    checkLabelsClear(window);
    checkTexts(window, textsOfControls(window));
}

void tst_WindowTexts::parameterWindowTextsFit_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Japanese") << 0;
    QTest::newRow("English") << 1;
}

void tst_WindowTexts::parameterWindowTextsFit()
{
    QFETCH(int, language);
    // The language is switched before the dialog is built.
    Translations::use(Translations::codeFor(language));
    ParamWindow dialog;
    whileOpen(dialog, [&] {
        // 24 pairs plus seven controls must be visible, so the checks cannot silently cover fewer
        // controls.
        QCOMPARE(visibleControls(dialog).size(), 24 * 2 + 6 + 1);
        checkLabelsClear(dialog);
        checkTexts(dialog, textsOfControls(dialog));
    });
}

void tst_WindowTexts::graphWindowTextsFit_data()
{
    QTest::addColumn<int>("displayCode"); // -1: no log
    QTest::newRow("no log") << -1;
    QTest::newRow("one pixel a sample: the most time labels") << 7;
    QTest::newRow("thirty pixels a sample") << 0;
}

// The graph window speaks one language; its plots' labels depend on the log.
void tst_WindowTexts::graphWindowTextsFit()
{
    QFETCH(int, displayCode);
    QTemporaryDir dir;
    GraphWindow window;
    // Only rows with a display code load a log, written by LogFixture into the temporary folder;
    // the load must succeed before the plot labels are checked.
    if (displayCode >= 0)
        QVERIFY(window.loadLog(1, LogFixture(0, quint8(displayCode)).writeTo(dir.path(), "plot.log")));
    checkLabelsClear(window);
    checkTexts(window, textsOfControls(window));
    checkTexts(window, textsOfPlots(window));
}

void tst_WindowTexts::aboutBoxTextsFit()
{
    AboutDialog about;
    // Four visible direct children are expected, so no control escapes the checks.
    QCOMPARE(visibleControls(about).size(), 4);
    checkLabelsClear(about);
    checkTexts(about, textsOfControls(about));
}

void tst_WindowTexts::aLabelTooLongIsSetSmallerThenCutShort()
{
    QWidget window;
    FittedLabel label(QStringLiteral("Neutral Brake Frequency"), &window);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    label.setFont(font);
    label.setLeastPixelSize(10);

    label.setGeometry(0, 0, 200, 20);
    QCOMPARE(label.shown().font.pixelSize(), 13);
    QCOMPARE(label.shown().text, label.text());

    // 144 pixels wide at 13 pixels, 133 at 12.
    label.resize(140, 20);
    QCOMPARE(label.shown().font.pixelSize(), 12);
    QCOMPARE(label.shown().text, label.text());
    QVERIFY(!label.shown().elided);

    // At 60 pixels even the least size, 10, is too wide, so the font stops at 10 and the text is
    // cut, while text() keeps the whole.
    label.resize(60, 20);
    const TextFit::Result cut = label.shown();
    QCOMPARE(cut.font.pixelSize(), 10);
    QVERIFY(cut.elided);
    QVERIFY(cut.text.endsWith(QChar(0x2026)));
    // The shown text without its ending ellipsis must be where the full text begins.
    QVERIFY(label.text().startsWith(cut.text.chopped(1)));
    QCOMPARE(label.text(), QStringLiteral("Neutral Brake Frequency"));

    // The window is shown so the tooltip can appear. The help event carries the label's local
    // point and the matching global one.
    window.show();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&label, &help);
    // QTRY_COMPARE polls, in case the tooltip shows only after the event returns; it must give the
    // full text.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Neutral Brake Frequency"));
}

QTEST_MAIN(tst_WindowTexts)
#include "tst_WindowTexts.moc"
