/*
 * Drives the graph window the way a user would and checks what it draws, pixel by pixel, in images
 * grabbed from it. ScriptedGraphWindow replaces the file dialogs and message boxes with fields the
 * test sets and lists it reads back, so nothing modal blocks a test. The helpers send mouse, wheel
 * and context-menu events straight to the window, so their points are window coordinates: the
 * plots are 445 pixels wide from x 39 and x 535, with their bottom edge at y 297. init runs before
 * each test and writes two fresh fixture logs into a new temporary directory. Several tests hold
 * the window's saved PNG and CSV against what the command-line tool writes for the same logs, via
 * runCli.
 */
#include "windows/graph/GraphWindow.h"
#include "render/GraphButtonFace.h"
#include "windows/common/ImageButton.h"
#include "windows/main/MainWindow.h"
#include "render/GraphPainter.h"
#include "core/common/Contrast.h"
#include "core/graph/GraphLayout.h"
#include "support/CliProcess.h"
#include "support/LogFixture.h"
#include "support/Modals.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// The window with its file choice and its message boxes answered by the test.
class ScriptedGraphWindow : public GraphWindow
{
public:
    // Path returned when the window asks for a log to open; an empty string acts as a cancelled
    // dialog, which loads nothing and reports nothing.
    QString choice;
    // Path returned for every save dialog, whatever title and filter the window passes; empty
    // means cancelled.
    QString saveChoice;
    // Filled in step with icons, one entry per showMessage call, so tests compare the two lists
    // index by index.
    QStringList messages;
    QVector<QMessageBox::Icon> icons;

protected:
    QString chooseLogFile() override { return choice; }
    QString chooseFileToSave(const QString &, const QString &) override { return saveChoice; }
    // Records the message instead of opening a modal box, so the test runs on without anyone
    // answering it.
    void showMessage(const QString &text, QMessageBox::Icon icon) override
    {
        messages << text;
        icons << icon;
    }
};

// QRect built from two corner points counts both corners as inside, so right and bottom are taken
// as the last pixel of the plot.
QRect rectOf(const PlotGeometry::Area &a)
{
    return QRect(QPoint(a.left, a.top), QPoint(a.right, a.bottom));
}

// The pointer as the user moves it: over the window, no button held.
void movePointer(QWidget &window, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    // Sent to the window itself rather than to the child under the point; buttons carries any held
    // button, so a move with Qt::LeftButton continues a drag.
    QMouseEvent move(QEvent::MouseMove, pos, window.mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
}

void pressMouse(QWidget &window, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // On release Qt reports the buttons still held, without the one let go; press and double click
    // report it as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, window.mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

void turnWheel(QWidget &window, const QPoint &pos, int angle)
{
    // Vertical angle delta only, with no pixel delta: 120 is one notch, positive zooms in and
    // negative zooms out in these tests.
    QWheelEvent wheel(pos, window.mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
}

// The texts of the menu that a right click at pos opens, " " for a
// separator, "(off)" after a disabled entry; act then runs on the open menu.
QStringList contextMenuAt(QWidget &window, const QPoint &pos, const std::function<void(QMenu *)> &act = {})
{
    // Filled by the timer callback while the menu is open, and read only after sendEvent has
    // returned.
    QStringList texts;
    // Context object for the timer: if no menu opens, it is destroyed on return and the pending
    // callback is dropped before it could touch texts, so an empty list means no menu.
    QObject whileHere;
    // A zero timer runs from the event loop the open menu spins while sendEvent is still on the
    // stack; without a menu it has no chance to run before return.
    QTimer::singleShot(0, &whileHere, [&texts, act] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *action : menu->actions()) {
            const QString state = action->isEnabled() ? QString() : QStringLiteral(" (off)");
            texts << (action->isSeparator() ? QStringLiteral(" ") : action->text() + state);
        }
        if (act)
            act(menu);
        // Closing the menu ends its loop, so sendEvent returns and the texts can be compared.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, window.mapToGlobal(pos));
    QCoreApplication::sendEvent(&window, &event);
    return texts;
}

// Exact colour matches only, over an inclusive rectangle; antialiased or blended pixels are not
// counted.
int pixelsOfColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}
}

class tst_GraphWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function, so each test starts from its own directory and
    // logs.
    void init();

    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void colourKeysShowRedAndBlue();
    void captionsReadOnTheirBackgrounds();
    void comparedLogsArePaintedAtTheirPoints();
    void log2AloneIsBlueInBothPlots();
    void plotsShowTheLogAsItWasLoaded();
    void buttonsThatChangeNothingOnScreen_data();
    void buttonsThatChangeNothingOnScreen();
    void nextShowsTheFollowingSamplesAndWraps();
    void wheelZoomsAtThePointerAndDragPans();
    void doubleClickAndKeysSwitchBetweenWholeLogAndOwnStep();
    void cursorFollowsThePointerInBothPlots();
    void contextMenuOffersViewAndExport();
    void savedPlotsAreTheImageOfLogPlot_data();
    void savedPlotsAreTheImageOfLogPlot();
    void exportedCsvIsThatOfLogExport();
    void exportsThatCannotBeWrittenAreReported();
    void gridPaintsTheLinesPixelForPixel_data();
    void gridPaintsTheLinesPixelForPixel();
    void openButtonsLoadTheChosenFile();
    void aFileThatCannotBeReadIsReported();
    void compareReportsWhyItCannot();
    void aLogRecordedOtherwiseEndsTheComparison();
    void aPictureRenamedLogIsRefused();
    void graphOptionShowsTwoLogsCompared();
    void gridLinesStandApartHoweverFarOut_data();
    void gridLinesStandApartHoweverFarOut();
    void droppedLogsAreLoaded();
    void channelChoiceChangesAPlot();
    void closingClosesTheLogsAndReopeningStartsEmpty();

private:
    QString m_log1;
    QString m_log2;
    // Held by pointer so that init can replace it; replacing it deletes the previous test's
    // directory and files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_GraphWindow::init()
{
    // Replacing the old directory here keeps files written by one test, such as a rewritten
    // one.log, from reaching the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Two logs that never cross: log 2 runs above log 1 in both plots.
    m_log1 = LogFixture(2, 3)
                 .fill(LogFixture::Throttle, [](int k) { return 5 + k % 20; })
                 .fill(LogFixture::EscTemperature, [](int) { return 30; })
                 .fill(LogFixture::Speed, [](int) { return 1500; })
                 .writeTo(m_dir->path(), "one.log");
    // Log 2 reads throttle 60 and temperature 45 to 47, above log 1's 5 to 24 and 30, so its blue
    // curve never covers the red one and both can be found by colour.
    m_log2 = LogFixture(2, 3)
                 .fill(LogFixture::Throttle, [](int) { return 60; })
                 .fill(LogFixture::EscTemperature, [](int k) { return 45 + k % 3; })
                 .writeTo(m_dir->path(), "two.log");
}

void tst_GraphWindow::controlsStandAtTheirPlaces_data()
{
    // Controls are looked up by numeric object names, which must match the names the window sets.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("Throttle") << "1048" << QRect(45, 24, 96, 18) << true << "Throttle";
    QTest::newRow("ESC Temperature") << "1049" << QRect(163, 24, 96, 18) << false << "ESC Temperature";
    QTest::newRow("Motor Speed") << "1052" << QRect(517, 24, 96, 18) << false << "Motor Speed";
    QTest::newRow("Next") << "1054" << QRect(551, 389, 56, 18) << true << "Next";
    QTest::newRow("OPEN log 1") << "1055" << QRect(316, 390, 56, 18) << true << "OPEN";
    QTest::newRow("OPEN log 2") << "1056" << QRect(316, 415, 56, 18) << true << "OPEN";
    QTest::newRow("Compare") << "1057" << QRect(386, 415, 56, 18) << true << "Compare";
    QTest::newRow("path of log 1") << "1010" << QRect(50, 390, 250, 20) << true << "";
    QTest::newRow("path of log 2") << "1011" << QRect(50, 415, 250, 20) << true << "";
    QTest::newRow("red key") << "1058" << QRect(30, 390, 20, 20) << true << "";
    QTest::newRow("blue key") << "1059" << QRect(30, 415, 20, 20) << true << "";
    QTest::newRow("grid box") << "1060" << QRect(386, 390, 13, 13) << true << "";
    QTest::newRow("grid label") << "1061" << QRect(400, 390, 30, 13) << true << "Grid";
    QTest::newRow("left channel list") << "1062" << QRect(39, 324, 180, 22) << true << "";
    QTest::newRow("right channel list") << "1063" << QRect(535, 324, 180, 22) << true << "";
    // The plot widgets are hidden children; the row still checks their geometry against
    // GraphLayout's plot areas at (39, 68) and (535, 68).
    QTest::newRow("left plot") << "1020" << QRect(39, 68, 445, 229) << false << "";
    QTest::newRow("right plot") << "1021" << QRect(535, 68, 445, 229) << false << "";
}

void tst_GraphWindow::controlsStandAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, shown);
    QFETCH(QString, text);

    GraphWindow dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Graph"));
    QCOMPARE(dlg.size(), QSize(1018, 513));
    // findChild searches every level of descendants, so a control inside a nested widget is still
    // found.
    auto *control = dlg.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->isVisibleTo(&dlg), shown);
    // Widgets without a "text" property, such as the combo boxes, give an invalid QVariant and are
    // compared as an empty caption.
    const QVariant caption = control->property("text");
    QCOMPARE(caption.isValid() ? caption.toString() : QString(), text);
}

void tst_GraphWindow::colourKeysShowRedAndBlue()
{
    GraphWindow dlg;
    const QImage image = dlg.grab().toImage();
    // (40, 400) and (40, 425) fall inside the red and blue key rectangles of the table above, 30
    // to 49 wide from y 390 and y 415.
    QCOMPARE(image.pixelColor(40, 400), QColor(255, 0, 0));
    // Log 2's curve colour: pure blue a quarter of the way to white.
    QCOMPARE(image.pixelColor(40, 425), QColor(64, 64, 255));
}

// "Grid" was white on the light grey window. Each button caption is white
// on the face's colours under it, pressed or not.
void tst_GraphWindow::captionsReadOnTheirBackgrounds()
{
    GraphWindow dlg;
    // Alpha is masked off so Contrast gets a plain 0xRRGGBB value.
    const quint32 window = dlg.palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    auto *label = dlg.findChild<QWidget *>("1061");
    const quint32 grid = label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
    QVERIFY2(Contrast::ratio(grid, window) >= 4.5, qPrintable(QString::number(Contrast::ratio(grid, window))));

    for (ImageButton *button : dlg.findChildren<ImageButton *>()) {
        // The caption font depends on the text and the button size, so the check uses the same
        // font the face uses and the same text box.
        const QFont font = GraphButtonFace::captionFont(button->text(), button->size());
        const QRect text = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), button->size()), Qt::AlignCenter,
                                                          button->text());
        for (bool pressed : {false, true}) {
            // The face is drawn without a caption, so each pixel read is the background the white
            // caption would stand on.
            const QImage face = GraphButtonFace::face(QString(), button->size(), pressed);
            // Rows are clamped to the face image, since the text box may reach past the button's
            // top or bottom edge.
            for (int y = qMax(0, text.top()); y <= qMin(face.height() - 1, text.bottom()); ++y) {
                const quint32 under = face.pixel(text.center().x(), y) & 0xFFFFFF;
                QVERIFY2(Contrast::ratio(0xFFFFFF, under) >= 4.5,
                         qPrintable(QStringLiteral("%1, row %2").arg(button->text()).arg(y)));
            }
        }
    }
}

void tst_GraphWindow::comparedLogsArePaintedAtTheirPoints()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    QVERIFY(dlg.loadLog(2, m_log2));
    // Compare must succeed here: an empty messages list shows neither of its error reports was
    // raised.
    dlg.findChild<QAbstractButton *>("1057")->click();
    QVERIFY(dlg.messages.isEmpty());
    dlg.findChild<QCheckBox *>("1060")->setChecked(true);

    // The plots are 445 pixels wide from x 39 and x 535; display code 3 puts
    // a sample every 2 pixels, so 222 of them; a sample of s stands 3·s
    // pixels above the bottom edge at y 297.
    const QImage image = dlg.grab().toImage();
    const QColor red(255, 0, 0);
    const QColor blue(64, 64, 255);
    // 3 pixels for each unit of these channels' samples, counted up from the bottom edge at 297.
    const auto y = [](int sample) { return 297 - 3 * sample; };
    for (int i = 0; i < 222; ++i) {
        const int x = 2 * i;
        // At 2 pixels a sample from sample 0, column 2·i shows sample i, whose throttle in log 1
        // is 5 + i % 20.
        QCOMPARE(image.pixelColor(39 + x, y(5 + i % 20)), red);   // throttle of log 1
        QCOMPARE(image.pixelColor(39 + x, y(60)), blue);          // throttle of log 2
        QCOMPARE(image.pixelColor(535 + x, y(30)), red);          // ESC temperature of log 1
        QCOMPARE(image.pixelColor(535 + x, y(45 + i % 3)), blue); // ESC temperature of log 2
    }
    // Away from the curves: the grid on every 4th sample, 8 pixels apart, black between.
    QCOMPARE(image.pixelColor(39 + 104, 68 + 30), QColor(113, 113, 113));
    QCOMPARE(image.pixelColor(39 + 100, 68 + 30), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(39 + 102, 68 + 30), QColor(0, 0, 0));
}

void tst_GraphWindow::log2AloneIsBlueInBothPlots()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(2, m_log2));
    const QImage image = dlg.grab().toImage();
    for (int plot = 1; plot <= 2; ++plot) {
        const QRect area = rectOf(GraphLayout::plotArea(plot));
        // One blue pixel for each of the 222 shown samples at least; no red pixel at all means log
        // 2 alone takes no red.
        QVERIFY(pixelsOfColour(image, area, QColor(64, 64, 255)) >= 222);
        QCOMPARE(pixelsOfColour(image, area, QColor(255, 0, 0)), 0);
    }
}

// A log is read when it is loaded: writing over its file afterwards changes
// nothing on the screen.
void tst_GraphWindow::plotsShowTheLogAsItWasLoaded()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    // The default fixture, with nothing filled, is written over log 1's file after it was loaded;
    // the curve below still shows the old 5 + i % 20 throttle.
    LogFixture(2, 3).writeTo(m_dir->path(), "one.log");
    const QImage image = dlg.grab().toImage();
    for (int i = 0; i < 222; ++i)
        QCOMPARE(image.pixelColor(39 + 2 * i, 297 - 3 * (5 + i % 20)), QColor(255, 0, 0));
}

void tst_GraphWindow::buttonsThatChangeNothingOnScreen_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Throttle") << "1048";
}

void tst_GraphWindow::buttonsThatChangeNothingOnScreen()
{
    QFETCH(QString, button);
    GraphWindow dlg;
    dlg.loadLog(1, m_log1);
    const QImage before = dlg.grab().toImage();
    dlg.findChild<QAbstractButton *>(button)->click();
    // The left plot already shows throttle, so pressing Throttle must leave every pixel as it was.
    QCOMPARE(dlg.grab().toImage(), before);
}

void tst_GraphWindow::openButtonsLoadTheChosenFile()
{
    ScriptedGraphWindow dlg;
    dlg.choice = m_log2;
    dlg.findChild<QAbstractButton *>("1056")->click();
    QVERIFY(dlg.model().log(2).isLoaded());
    // The path field shows the file with the platform's separators, not as the dialog returned it.
    QCOMPARE(dlg.findChild<QLineEdit *>("1011")->text(), QDir::toNativeSeparators(m_log2));

    dlg.choice.clear();
    dlg.findChild<QAbstractButton *>("1055")->click();
    // A cancelled dialog loads nothing into slot 1 and shows no message.
    QVERIFY(!dlg.model().log(1).isLoaded());
    QVERIFY(dlg.findChild<QLineEdit *>("1010")->text().isEmpty());
    QVERIFY(dlg.messages.isEmpty());
}

void tst_GraphWindow::aFileThatCannotBeReadIsReported()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    const QString missing = m_dir->filePath("missing.log");
    QVERIFY(!dlg.loadLog(1, missing));
    // The failed load is reported once, as a critical message.
    QCOMPARE(dlg.messages, QStringList{"Read File Error!"});
    QCOMPARE(dlg.icons, QVector<QMessageBox::Icon>{QMessageBox::Critical});
    // The field shows the path that failed, and the log that was in slot 1 before is no longer
    // loaded.
    QCOMPARE(dlg.findChild<QLineEdit *>("1010")->text(), QDir::toNativeSeparators(missing));
    QVERIFY(!dlg.model().log(1).isLoaded());
}

void tst_GraphWindow::compareReportsWhyItCannot()
{
    ScriptedGraphWindow dlg;
    auto *compare = dlg.findChild<QAbstractButton *>("1057");
    dlg.loadLog(2, m_log2);
    // Compare with only log 2 loaded gives the first message; the second comes from a log written
    // with 1 as its second fixture argument where log 2 has 3.
    compare->click();
    dlg.loadLog(1, LogFixture(2, 1).writeTo(m_dir->path(), "other.log"));
    compare->click();
    QCOMPARE(dlg.messages,
             (QStringList{"Please make sure the two file has been opened!", "The Display Time Error!"}));
    // Both refusals come without an icon, unlike the critical read errors.
    QCOMPARE(dlg.icons, (QVector<QMessageBox::Icon>{QMessageBox::NoIcon, QMessageBox::NoIcon}));
    QVERIFY(!dlg.model().isCompared());
}

// Compared logs at 200 ms; OPEN for log 2 then takes one at 100 ms.
void tst_GraphWindow::aLogRecordedOtherwiseEndsTheComparison()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    QVERIFY(dlg.loadLog(2, m_log2));
    dlg.findChild<QAbstractButton *>("1057")->click();
    const QColor blue(64, 64, 255);
    const QRect left = rectOf(GraphLayout::plotArea(1));
    // Compared, log 2's blue curve is drawn in the left plot as well.
    QVERIFY(pixelsOfColour(dlg.grab().toImage(), left, blue) >= 222);

    dlg.choice = LogFixture(1, 3).fill(LogFixture::Throttle, [](int) { return 60; }).writeTo(m_dir->path(), "fast.log");
    // Opening the 100 ms log into slot 2 loads it but ends the comparison, so only log 1's red
    // curve stays in the left plot.
    dlg.findChild<QAbstractButton *>("1056")->click();
    QCOMPARE(dlg.messages, QStringList{"The Record Interval Time Error!"});
    QCOMPARE(dlg.icons, QVector<QMessageBox::Icon>{QMessageBox::NoIcon});
    QVERIFY(!dlg.model().isCompared());
    QVERIFY(dlg.model().log(2).isLoaded());
    const QImage image = dlg.grab().toImage();
    QCOMPARE(pixelsOfColour(image, left, blue), 0);
    QVERIFY(pixelsOfColour(image, left, QColor(255, 0, 0)) >= 222);
}

// A PNG's signature puts 'P' (80) and 'N' (78) where a log's codes go, and
// its length is no whole number of 512-byte blocks.
void tst_GraphWindow::aPictureRenamedLogIsRefused()
{
    const QByteArray png = pngPicture();
    // The message below names the size only when it is no whole number of 512-byte blocks; this
    // guards that precondition for the fixture picture.
    QVERIFY(png.size() > 512 && png.size() % 512 != 0);
    const QString path = writeFile(m_dir->filePath("photo.log"), png);

    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(2, m_log2));
    dlg.choice = path;
    // Slot 1 is opened through the button, so the refusal comes from the same path a user takes.
    dlg.findChild<QAbstractButton *>("1055")->click();
    QCOMPARE(dlg.messages, QStringList{QStringLiteral("photo.log is not a data log: its header's record interval "
                                                      "code 80 and display time code 78 are unknown and its %1 "
                                                      "bytes are not whole 512-byte blocks.")
                                           .arg(png.size())});
    QCOMPARE(dlg.icons, QVector<QMessageBox::Icon>{QMessageBox::Critical});
    QVERIFY(!dlg.model().log(1).isLoaded());
    QCOMPARE(dlg.findChild<QLineEdit *>("1010")->text(), QDir::toNativeSeparators(path));
    // Log 2 still shows alone, at its own step.
    QCOMPARE(dlg.model().horizontalStep(), 2);
    QVERIFY(pixelsOfColour(dlg.grab().toImage(), rectOf(GraphLayout::plotArea(1)), QColor(64, 64, 255)) >= 222);
}

// lumetra --graph LOG1 LOG2 opens the window from the main window with both
// logs laid over each other; logs recorded otherwise are shown apart, with
// the reason.
void tst_GraphWindow::graphOptionShowsTwoLogsCompared()
{
    MainWindow main;
    main.show();
    // The list is passed in as the command line would give it; the graph window is found
    // afterwards as a child of the main window.
    main.openGraphWindow({m_log1, m_log2});
    auto *graph = main.findChild<GraphWindow *>();
    QVERIFY(graph);
    QVERIFY(graph->isVisible());
    QVERIFY(graph->model().isCompared());
    QVERIFY(pixelsOfColour(graph->grab().toImage(), rectOf(GraphLayout::plotArea(1)), QColor(64, 64, 255)) >= 222);
    // reject hides the window; the second openGraphWindow call shows the same window again, which
    // is why graph is used after it.
    graph->reject();

    const QString other = LogFixture(1, 3).writeTo(m_dir->path(), "other.log");
    QString message;
    // This message box is a real modal of the window opened from the main window, so it is
    // answered by onNextModal rather than by a script.
    onNextModal<QMessageBox>([&message](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    main.openGraphWindow({m_log1, other});
    QCOMPARE(message, QStringLiteral("The Record Interval Time Error!"));
    QVERIFY(graph->isVisible());
    // The logs stay loaded, but apart rather than compared.
    QVERIFY(!graph->model().isCompared());
    QVERIFY(graph->model().log(2).isLoaded());
    graph->reject();
}

void tst_GraphWindow::gridLinesStandApartHoweverFarOut_data()
{
    QTest::addColumn<int>("notchesOut");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QVector<int>>("gaps");

    // From 2 pixels a sample, zoomed out at the plot's left edge.
    QTest::newRow("1 px a sample: every 10th sample") << 1 << 44 << QVector<int>{10};
    // Samples 10 to 500: the line on 510 would fall on the plot's edge.
    QTest::newRow("whole log: every 10th of 512 samples in 445 pixels") << 2 << 50 << QVector<int>{8, 9};
}

// Along a row of the left plot clear of curves and of the grid's rows,
// grey pixels are the grid's columns.
void tst_GraphWindow::gridLinesStandApartHoweverFarOut()
{
    QFETCH(int, notchesOut);
    QFETCH(int, lines);
    QFETCH(QVector<int>, gaps);

    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    // A real mouse click toggles the grid box on, as a user would.
    QTest::mouseClick(dlg.findChild<QCheckBox *>("1060"), Qt::LeftButton);
    // Turning at x 39, the plot's left edge, keeps sample 0 first while zooming out.
    turnWheel(dlg, QPoint(39, 150), -120 * notchesOut);
    const QImage image = dlg.grab().toImage();
    QVector<int> columns;
    // Two columns at each end are skipped so the plot frame is not counted as a grid line.
    for (int x = 39 + 2; x < 484 - 2; ++x) {
        // Row 74, near the top edge, is clear of log 1's curves.
        if (image.pixelColor(x, 68 + 6) == QColor(113, 113, 113))
            columns << x;
    }
    QCOMPARE(columns.size(), lines);
    QVector<int> seen;
    // Only distinct gaps are kept: a whole log of 512 samples in 445 pixels puts 10 samples 8.7
    // pixels apart, so gaps of 8 and 9 alternate.
    for (int i = 1; i < columns.size(); ++i) {
        if (!seen.contains(columns[i] - columns[i - 1]))
            seen << columns[i] - columns[i - 1];
    }
    std::sort(seen.begin(), seen.end());
    QCOMPARE(seen, gaps);
}

void tst_GraphWindow::droppedLogsAreLoaded()
{
    GraphWindow dlg;
    QMimeData notLogs;
    // A dropped file that is not a log is refused at drag-enter, even before anything is read.
    notLogs.setUrls({QUrl::fromLocalFile(m_dir->filePath("params.esc"))});
    QDragEnterEvent refused(QPoint(500, 200), Qt::CopyAction, &notLogs, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData logs;
    // The first dropped file goes to slot 1 and the second to slot 2.
    logs.setUrls({QUrl::fromLocalFile(m_log1), QUrl::fromLocalFile(m_log2)});
    QDragEnterEvent enter(QPoint(500, 200), Qt::CopyAction, &logs, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(500, 200), Qt::CopyAction, &logs, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &drop);
    QCOMPARE(dlg.model().log(1).path(), m_log1);
    QCOMPARE(dlg.model().log(2).path(), m_log2);
    QVERIFY(dlg.model().log(1).isLoaded() && dlg.model().log(2).isLoaded());
    QCOMPARE(dlg.findChild<QLineEdit *>("1011")->text(), QDir::toNativeSeparators(m_log2));
}

// Choosing "Motor RPM(K)" under the left plot with the keyboard: the left
// plot shows log 1's speed, 1500 tens of rpm on a scale of 2.5 thousand rpm
// every 30 pixels, 180 pixels above the bottom edge, where it showed
// throttle, 6 at the second sample 18 pixels above it. "Throttle" brings
// throttle back.
void tst_GraphWindow::channelChoiceChangesAPlot()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    auto *choice = dlg.findChild<QComboBox *>("1062");
    QVERIFY(choice);
    QCOMPARE(choice->currentText(), QStringLiteral("Throttle Position"));
    QCOMPARE(dlg.findChild<QComboBox *>("1063")->currentText(), QStringLiteral("ESC Temperature(\u00B0C)"));
    const QColor red(255, 0, 0);
    // (41, 279): the second sample, 2 pixels in, with throttle 6 at 3 pixels a unit.
    QCOMPARE(dlg.grab().toImage().pixelColor(41, 297 - 18), red);

    // End moves the list to its last entry.
    QTest::keyClick(choice, Qt::Key_End);
    QCOMPARE(choice->currentText(), QStringLiteral("Motor RPM(K)"));
    const QImage image = dlg.grab().toImage();
    // 1500 tens of rpm is 15 thousand; at 2.5 thousand every 30 pixels that is 6 labels, 180
    // pixels up.
    QCOMPARE(image.pixelColor(41, 297 - 180), red);
    QCOMPARE(image.pixelColor(41, 297 - 18), QColor(0, 0, 0));
    // The right plot keeps ESC temperature 30 at 3 pixels a unit, 90 pixels up.
    QCOMPARE(image.pixelColor(537, 297 - 90), red);

    // The Throttle button also sets the left list back.
    dlg.findChild<QAbstractButton *>("1048")->click();
    QCOMPARE(choice->currentText(), QStringLiteral("Throttle Position"));
    QCOMPARE(dlg.grab().toImage().pixelColor(41, 297 - 18), red);
}

void tst_GraphWindow::closingClosesTheLogsAndReopeningStartsEmpty()
{
    ScriptedGraphWindow dlg;
    dlg.loadLog(1, m_log1);
    dlg.loadLog(2, m_log2);
    dlg.findChild<QAbstractButton *>("1057")->click();
    QVERIFY(dlg.model().isCompared());

    // Escape is sent once exec's loop runs, closing the dialog the way a user would.
    QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    dlg.exec();
    QVERIFY(!dlg.model().log(1).isLoaded());
    QVERIFY(!dlg.model().log(2).isLoaded());
    QVERIFY(!dlg.model().isCompared());
    // The model keeps the path and the step after closing, though the logs are unloaded.
    QCOMPARE(dlg.model().log(1).path(), m_log1);
    QCOMPARE(dlg.model().horizontalStep(), 2);

    QImage reopened;
    // The image is grabbed while the dialog runs again, then the dialog is closed so exec returns.
    QTimer::singleShot(0, &dlg, [&dlg, &reopened] {
        reopened = dlg.grab().toImage();
        dlg.close();
    });
    dlg.exec();
    // The path fields start empty on reopening, although the model still holds log 1's path.
    QVERIFY(dlg.findChild<QLineEdit *>("1010")->text().isEmpty());
    QVERIFY(dlg.findChild<QLineEdit *>("1011")->text().isEmpty());
    for (int plot = 1; plot <= 2; ++plot) {
        const QRect area = rectOf(GraphLayout::plotArea(plot));
        QCOMPARE(pixelsOfColour(reopened, area, QColor(255, 0, 0)), 0);
        QCOMPARE(pixelsOfColour(reopened, area, QColor(64, 64, 255)), 0);
    }
    QVERIFY(dlg.messages.isEmpty());
}

// At 2 pixels a sample a plot holds 222 samples of log 1 (throttle 5 + k % 20):
// Next shows samples 222 on, then the last 222 (290 to 511), then the first again.
void tst_GraphWindow::nextShowsTheFollowingSamplesAndWraps()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    const QColor red(255, 0, 0);
    const QImage first = dlg.grab().toImage();
    // Sample 0 at the left edge: throttle 5, 15 pixels up.
    QCOMPARE(first.pixelColor(39, 297 - 3 * 5), red);
    auto *next = dlg.findChild<QAbstractButton *>("1054");

    next->click();
    // Next shows from sample 222, whose throttle is 5 + 222 % 20 = 7.
    QCOMPARE(dlg.grab().toImage().pixelColor(39, 297 - 3 * 7), red);
    next->click();
    const QImage last = dlg.grab().toImage();
    // The second Next stops at 290 so that sample 511 ends the plot: 5 + 290 % 20 = 15, and sample
    // 511 reads 16 at 442 pixels in.
    QCOMPARE(last.pixelColor(39, 297 - 3 * 15), red);
    QCOMPARE(last.pixelColor(39 + 2 * 221, 297 - 3 * 16), red);
    next->click();
    // The third Next wraps to sample 0, and the image matches the first one.
    QCOMPARE(dlg.grab().toImage(), first);
}

// One notch in over sample 50 of a plot at 2 pixels a sample (100 pixels in):
// 3 pixels a sample from sample 17, so that sample 50 stays within a pixel of
// the pointer. Dragging 60 pixels left then moves 20 samples on.
void tst_GraphWindow::wheelZoomsAtThePointerAndDragPans()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    const QColor red(255, 0, 0);
    // A turn outside both plots does not zoom.
    turnWheel(dlg, QPoint(500, 350), 120);
    QCOMPARE(dlg.model().view().step(), 2);

    // 100 pixels in at 2 a sample is sample 50; at 3 a sample from 17, sample 50 stands at 99
    // pixels.
    turnWheel(dlg, QPoint(535 + 100, 150), 120);
    QCOMPARE(dlg.model().view().step(), 3);
    QCOMPARE(dlg.model().view().firstSample(), 17);
    QCOMPARE(dlg.model().cursorSample().value_or(-1), 50);
    // The pointer leaves the plots so no cursor line covers the pixel checked next.
    movePointer(dlg, QPoint(500, 350));
    // Column 99 shows sample 50, throttle 5 + 50 % 20 = 15.
    QCOMPARE(dlg.grab().toImage().pixelColor(39 + 99, 297 - 3 * 15), red);

    pressMouse(dlg, QEvent::MouseButtonPress, QPoint(300, 150));
    movePointer(dlg, QPoint(270, 150), Qt::LeftButton);
    movePointer(dlg, QPoint(240, 150), Qt::LeftButton);
    pressMouse(dlg, QEvent::MouseButtonRelease, QPoint(240, 150));
    // 60 pixels left at 3 a sample is 20 samples on: 17 + 20 = 37; the left edge then shows
    // throttle 5 + 37 % 20 = 22.
    QCOMPARE(dlg.model().view().firstSample(), 37);
    QCOMPARE(dlg.grab().toImage().pixelColor(39, 297 - 3 * 22), red);
    movePointer(dlg, QPoint(200, 150));
    QCOMPARE(dlg.model().view().firstSample(), 37);
    // A move without a held button does not pan; 161 pixels in at 3 a sample is nearest sample 54
    // from 37.
    QCOMPARE(dlg.model().cursorSample().value_or(-1), 37 + 54);
}

void tst_GraphWindow::doubleClickAndKeysSwitchBetweenWholeLogAndOwnStep()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    const GraphView &view = dlg.model().view();
    pressMouse(dlg, QEvent::MouseButtonDblClick, QPoint(100, 150));
    QVERIFY(view.isFitted());
    // The whole log shows all 512 samples: the last, 5 + 11, at 444 pixels in.
    QCOMPARE(dlg.grab().toImage().pixelColor(39 + 444, 297 - 3 * 16), QColor(255, 0, 0));
    pressMouse(dlg, QEvent::MouseButtonDblClick, QPoint(100, 150));
    QVERIFY(!view.isFitted());
    QCOMPARE(view.step(), 2);

    // Key presses go to the active window, so the dialog must be shown and active first.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClick(&dlg, Qt::Key_F);
    QVERIFY(view.isFitted());
    QTest::keyClick(&dlg, Qt::Key_0);
    QCOMPARE(view.step(), 2);
    QVERIFY(!view.isFitted());
    QTest::keyClick(&dlg, Qt::Key_Plus);
    QCOMPARE(view.step(), 3);
    QTest::keyClick(&dlg, Qt::Key_Minus);
    QTest::keyClick(&dlg, Qt::Key_Minus);
    // Two steps out from 3 end at 1 pixel a sample.
    QCOMPARE(view.step(), 1);
}

// The pointer 60 pixels into the left plot, at 2 pixels a sample: a white
// line on sample 30 in both plots and its readout above each; gone when the
// pointer leaves the plots.
void tst_GraphWindow::cursorFollowsThePointerInBothPlots()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    QVERIFY(dlg.loadLog(2, m_log2));
    dlg.findChild<QAbstractButton *>("1057")->click();
    const QImage before = dlg.grab().toImage();
    const QColor window = dlg.palette().color(QPalette::Window);
    // Readout boxes right-aligned to x 484 and x 980 on the title line at y 48; with no pointer
    // they hold only the window colour.
    const QRect readouts[] = {QRect(300, 48, 184, 13), QRect(796, 48, 184, 13)};
    for (const QRect &readout : readouts)
        QCOMPARE(pixelsOfColour(before, readout, window), readout.width() * readout.height());

    movePointer(dlg, QPoint(39 + 60, 150));
    QCOMPARE(dlg.model().cursorSample().value_or(-1), 30);
    const QImage image = dlg.grab().toImage();
    const QColor white(255, 255, 255);
    // The cursor line stands on column 60 of both plots; column 61 beside it stays black.
    QCOMPARE(image.pixelColor(39 + 60, 100), white);
    QCOMPARE(image.pixelColor(535 + 60, 100), white);
    QCOMPARE(image.pixelColor(39 + 61, 100), QColor(0, 0, 0));
    for (const QRect &readout : readouts)
        QVERIFY(pixelsOfColour(image, readout, window) < readout.width() * readout.height());

    movePointer(dlg, QPoint(500, 350));
    // With the pointer away from the plots, cursor and readouts are gone and the image equals the
    // one before.
    QCOMPARE(dlg.grab().toImage(), before);
}

void tst_GraphWindow::contextMenuOffersViewAndExport()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    // With only log 1 loaded, the export entry for log 2 is listed but disabled.
    QCOMPARE(contextMenuAt(dlg, QPoint(39 + 10, 150)),
             (QStringList{"Zoom In", "Zoom Out", "Whole Log", "Log's Own Step", " ", "Save Plots as PNG...",
                          "Export Log 1 as CSV...", "Export Log 2 as CSV... (off)"}));
    // A right click outside the plots opens no menu.
    QVERIFY(contextMenuAt(dlg, QPoint(500, 350)).isEmpty());

    // The entry is chosen from the right plot, yet the shared view of both plots is fitted.
    contextMenuAt(dlg, QPoint(535 + 10, 150), [](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Whole Log"))
                action->trigger();
        }
    });
    QVERIFY(dlg.model().view().isFitted());
}

void tst_GraphWindow::savedPlotsAreTheImageOfLogPlot_data()
{
    QTest::addColumn<bool>("pagedAndCompared");
    QTest::addColumn<QStringList>("options");

    // A notch in 100 pixels into the plot at 2 pixels a sample: 3 pixels a
    // sample from sample 17; Next: from 17 + 148.
    QTest::newRow("zoomed, paged, compared, motor speed")
        << true
        << QStringList{"--compare", "--grid", "--channels", "throttle,rpm", "--from", "165", "--step", "3"};
    QTest::newRow("whole log") << false << QStringList{"--fit"};
}

// Save Plots as PNG from the plots' menu gives the very file lumetra-cli's
// log plot makes with the same view.
void tst_GraphWindow::savedPlotsAreTheImageOfLogPlot()
{
    QFETCH(bool, pagedAndCompared);
    QFETCH(QStringList, options);

    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    QVERIFY(dlg.loadLog(2, m_log2));
    // The pointer stays over a plot, so the window is showing a cursor when it saves.
    movePointer(dlg, QPoint(39 + 100, 150));
    if (pagedAndCompared) {
        dlg.findChild<QAbstractButton *>("1057")->click();
        dlg.findChild<QCheckBox *>("1060")->setChecked(true);
        QTest::keyClick(dlg.findChild<QComboBox *>("1063"), Qt::Key_End);
        // 100 pixels in at 2 a sample is sample 50, kept under the pointer at 3 a sample from 17;
        // Next adds the 148 samples a plot holds.
        turnWheel(dlg, QPoint(39 + 100, 150), 120);
        dlg.findChild<QAbstractButton *>("1054")->click();
        QCOMPARE(dlg.model().view().firstSample(), 165);
        QCOMPARE(dlg.model().view().step(), 3);
    } else {
        pressMouse(dlg, QEvent::MouseButtonDblClick, QPoint(39 + 100, 150));
    }
    dlg.saveChoice = m_dir->filePath("window.png");
    contextMenuAt(dlg, QPoint(39 + 100, 150), [](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Save Plots as PNG..."))
                action->trigger();
        }
    });
    QVERIFY(dlg.messages.isEmpty());

    const QString cliPng = m_dir->filePath("cli.png");
    const CliRun run = runCli(QStringList{"log", "plot", m_log1, m_log2, "-o", cliPng} + options);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QImage fromWindow;
    QImage fromCli;
    QVERIFY(fromWindow.load(dlg.saveChoice, "PNG"));
    QVERIFY(fromCli.load(cliPng, "PNG"));
    // Decoded images are compared first, so a difference is reported by pixels before the byte
    // check.
    QCOMPARE(fromWindow, fromCli);
    QFile windowFile(dlg.saveChoice);
    QFile cliFile(cliPng);
    QVERIFY(windowFile.open(QIODevice::ReadOnly) && cliFile.open(QIODevice::ReadOnly));
    // Equal bytes mean the window writes the PNG exactly as the command-line tool does.
    QVERIFY(windowFile.readAll() == cliFile.readAll());
    // The saved image holds no cursor, though the pointer is over a plot;
    // without it the window shows those pixels, from under the Throttle
    // button down to the channel lists.
    QVERIFY(dlg.model().cursorSample());
    movePointer(dlg, QPoint(500, 350));
    // From y 46 to 320: from under the Throttle button down to the channel lists.
    const QRect plotsBand(0, 46, 1018, 320 - 46);
    // Both sides are converted to one format, since a grab and a loaded PNG may differ in format
    // while the pixels match.
    QCOMPARE(dlg.grab().toImage().copy(plotsBand).convertToFormat(QImage::Format_RGB32),
             fromWindow.copy(plotsBand).convertToFormat(QImage::Format_RGB32));
}

void tst_GraphWindow::exportedCsvIsThatOfLogExport()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    QVERIFY(dlg.loadLog(2, m_log2));
    dlg.saveChoice = m_dir->filePath("two.csv");
    contextMenuAt(dlg, QPoint(300, 150), [](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Export Log 2 as CSV..."))
                action->trigger();
        }
    });
    QFile csv(dlg.saveChoice);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray exported = csv.readAll();
    const CliRun run = runCli({"log", "export", m_log2});
    QCOMPARE(run.exitCode, 0);
    // The window's CSV must equal, byte for byte, what the command-line export writes to standard
    // output.
    QCOMPARE(exported, run.out);
    QVERIFY(exported.startsWith("time_s,throttle,esc_temp_c,motor_temp_c,voltage_v,rpm\n0,60,45,"));
}

void tst_GraphWindow::exportsThatCannotBeWrittenAreReported()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    // Found by its object name, so the action is triggered without opening the menu.
    QAction *save = dlg.findChild<QAction *>("savePlots");
    QVERIFY(save);

    dlg.saveChoice = m_dir->filePath("no-such-folder/plots.png");
    save->trigger();
    dlg.saveChoice = m_dir->filePath("*.png");
    save->trigger();
    dlg.saveChoice.clear();
    // An empty choice is a cancel and reports nothing, which leaves two messages from three
    // attempts.
    save->trigger();
    QCOMPARE(dlg.messages.size(), 2);
    const QString missing = QDir::toNativeSeparators(m_dir->filePath("no-such-folder/plots.png"));
    QVERIFY2(dlg.messages[0].startsWith(QStringLiteral("Cannot write %1: ").arg(missing)), qPrintable(dlg.messages[0]));
    QVERIFY(dlg.messages[1].startsWith(QStringLiteral("\"*.png\" is not a file name")));
    QCOMPARE(dlg.icons, (QVector<QMessageBox::Icon>{QMessageBox::Critical, QMessageBox::Critical}));
    // Neither failure leaves a partial PNG file in the directory.
    QCOMPARE(QDir(m_dir->path()).entryList({"*.png"}, QDir::Files), QStringList());
#ifdef Q_OS_UNIX
    // A named pipe is neither written into, which would wait for a reader,
    // nor replaced.
    const QString pipe = m_dir->filePath("pipe.png");
    // mkfifo returns 0 on success; the test needs a real FIFO at that path.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    dlg.saveChoice = pipe;
    save->trigger();
    // value(2) gives an empty string if no third message came, so the comparison fails instead of
    // reading out of range.
    QCOMPARE(dlg.messages.value(2), QStringLiteral("Cannot write %1: it is a named pipe (FIFO), not a regular file").arg(pipe));
    QVERIFY(QFileInfo::exists(pipe) && !QFileInfo(pipe).isFile());
#endif
}

void tst_GraphWindow::gridPaintsTheLinesPixelForPixel_data()
{
    // Step 0 stands for the whole log fitted into the plot.
    QTest::addColumn<int>("step"); // 0: the whole log

    QTest::newRow("1 pixel a sample: a line on every column, two on the edge") << 1;
    QTest::newRow("2 pixels a sample") << 2;
    QTest::newRow("30 pixels a sample") << 30;
    QTest::newRow("whole log") << 0;
}

// The painter sweeps the grid's columns in rows; the pixels are those of its
// lines drawn one by one after the frame and labels, under the curves.
void tst_GraphWindow::gridPaintsTheLinesPixelForPixel()
{
    QFETCH(int, step);

    GraphModel model;
    QCOMPARE(model.loadLog(1, m_log1), LogSlot::Loaded);
    // showFrom sets both the first sample and the step, as the data row asks.
    if (step)
        model.view().showFrom(0, step);
    else
        model.view().fit();
    const auto plots = model.redraw({GraphLayout::plotArea(1), GraphLayout::plotArea(2)}, true);
    const QColor window(0xEF, 0xEF, 0xEF);

    // The copy keeps the frame and labels but drops grid and curves, so the expected image can add
    // them again in a known order.
    auto bare = plots;
    for (PlotGeometry &plot : bare) {
        plot.gridLines.clear();
        plot.curves.clear();
    }
    QImage expected = GraphPainter::renderPlots(bare, window);
    QPainter painter(&expected);
    // Grid lines of a plot go first and its curves over them; the two plots never overlap, so
    // painting one plot fully before the other is enough.
    for (const PlotGeometry &plot : plots) {
        painter.setPen(QPen(QColor(0x71, 0x71, 0x71), 1));
        painter.drawLines(plot.gridLines);
        for (const PlotGeometry::Curve &curve : plot.curves) {
            painter.setPen(QPen(QColor::fromRgb(QRgb(curve.colour)), 1));
            // Each curve is a polyline in its own colour, one pixel wide.
            painter.drawPolyline(curve.points.constData(), int(curve.points.size()));
        }
    }
    painter.end();
    // Any change to the order or style of painting in renderPlots shows up as a pixel difference
    // here.
    QCOMPARE(GraphPainter::renderPlots(plots, window), expected);
}

// QTEST_MAIN creates a full application object, as widgets, grabs and key events need.
QTEST_MAIN(tst_GraphWindow)
#include "tst_GraphWindow.moc"
