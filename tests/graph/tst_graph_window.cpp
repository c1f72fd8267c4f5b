/*
 * Tests the graph dialog through Qt Test: where its controls stand, which colours it paints, how
 * it loads, compares and drops logs, the messages it reports, and how closing resets it. Before
 * each test, init writes two fixture logs into a fresh temporary directory. ScriptedGraphWindow
 * replaces the file dialog and the message box, so the tests run unattended and can read back each
 * message. Pixel checks grab the window into an image and compare colours at points derived from
 * each plot's left edge, its bottom edge at y 297, a step of 2 pixels per sample and 3 pixels per
 * unit.
 */
#include "windows/graph/GraphWindow.h"
#include "core/graph/GraphLayout.h"
#include "support/LogFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The window with its file choice and its message boxes answered by the test.
class ScriptedGraphWindow : public GraphWindow
{
public:
    // Returned in place of a file dialog; the empty string makes an OPEN button load nothing and
    // report nothing, as openButtonsLoadTheChosenFile checks.
    QString choice;
    // Filled in parallel with icons, one entry per showMessage call in call order, so tests can
    // compare both whole lists.
    QStringList messages;
    QVector<QMessageBox::Icon> icons;

protected:
    QString chooseLogFile() override { return choice; }
    void showMessage(const QString &text, QMessageBox::Icon icon) override
    {
        messages << text;
        icons << icon;
    }
};

// QRect built from two corner points includes both corners, so the right and bottom edges of the
// area lie inside the rectangle.
QRect rectOf(const PlotGeometry::Area &a)
{
    return QRect(QPoint(a.left, a.top), QPoint(a.right, a.bottom));
}

// Counts exact colour matches over every pixel of the area, both edges included, matching rectOf.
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

// QtTest runs init before every other private slot, so each test gets its own dialog data and
// freshly written logs.
class GraphWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void colourKeysShowRedAndBlue();
    void comparedLogsArePaintedAtTheirPoints();
    void log2AloneIsBlueInBothPlots();
    void plotsShowTheLogAsItWasLoaded();
    void buttonsThatChangeNothingOnScreen_data();
    void buttonsThatChangeNothingOnScreen();
    void openButtonsLoadTheChosenFile();
    void aFileThatCannotBeReadIsReported();
    void compareReportsWhyItCannot();
    void droppedLogsAreLoaded();
    void channelChoiceChangesAPlot();
    void closingClosesTheLogsAndReopeningStartsEmpty();

private:
    QString m_log1;
    QString m_log2;
    // Held by pointer so each init replaces the directory, which deletes the previous one and the
    // logs written into it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void GraphWindowTest::init()
{
    // A new directory per test keeps the overwrite of one.log in plotsShowTheLogAsItWasLoaded from
    // reaching any other test.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Two logs that never cross: log 2 runs above log 1 in both plots.
    m_log1 = LogFixture(2, 3)
                 .fill(LogFixture::Throttle, [](int k) { return 5 + k % 20; })
                 .fill(LogFixture::EscTemperature, [](int) { return 30; })
                 .fill(LogFixture::Speed, [](int) { return 1500; })
                 .writeTo(m_dir->path(), "one.log");
    m_log2 = LogFixture(2, 3)
                 .fill(LogFixture::Throttle, [](int) { return 60; })
                 .fill(LogFixture::EscTemperature, [](int k) { return 45 + k % 3; })
                 .writeTo(m_dir->path(), "two.log");
}

// Each row gives an object name, its expected geometry, whether it is visible within the dialog,
// and its text property, or empty text for widgets that have no such property.
void GraphWindowTest::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("Throttle") << "1048" << QRect(45, 24, 96, 18) << true << "Throttle";
    // Rows with false expect the control to exist at its place but stay hidden.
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
    QTest::newRow("left plot") << "1020" << QRect(39, 68, 445, 229) << false << "";
    QTest::newRow("right plot") << "1021" << QRect(535, 68, 445, 229) << false << "";
}

void GraphWindowTest::controlsStandAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, shown);
    QFETCH(QString, text);

    GraphWindow dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Graph"));
    QCOMPARE(dlg.size(), QSize(1018, 513));
    auto *control = dlg.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    // isVisibleTo asks whether the control would show with the dialog, without the dialog itself
    // being shown.
    QCOMPARE(control->isVisibleTo(&dlg), shown);
    const QVariant caption = control->property("text");
    // Widgets without a text property return an invalid QVariant, which is compared as empty text.
    QCOMPARE(caption.isValid() ? caption.toString() : QString(), text);
}

void GraphWindowTest::colourKeysShowRedAndBlue()
{
    GraphWindow dlg;
    const QImage image = dlg.grab().toImage();
    // (40, 400) and (40, 425) are the centres of the red key at 30..49, 390..409 and the blue key
    // at 30..49, 415..434.
    QCOMPARE(image.pixelColor(40, 400), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(40, 425), QColor(0, 0, 255));
    auto *label = dlg.findChild<QWidget *>("1061");
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
}

void GraphWindowTest::comparedLogsArePaintedAtTheirPoints()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    QVERIFY(dlg.loadLog(2, m_log2));
    dlg.findChild<QAbstractButton *>("1057")->click();
    // No message after Compare with both logs loaded shows that the comparison was accepted.
    QVERIFY(dlg.messages.isEmpty());
    dlg.findChild<QCheckBox *>("1060")->setChecked(true);

    // The plots are 445 pixels wide from x 39 and x 535; display code 3 puts
    // a sample every 2 pixels, so 222 of them; a sample of s stands 3·s
    // pixels above the bottom edge at y 297.
    const QImage image = dlg.grab().toImage();
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // For example throttle 60 of log 2 lands at y 297 − 180 = 117, and throttle 5 of log 1 at y
    // 282.
    const auto y = [](int sample) { return 297 - 3 * sample; };
    // The last sample, i 221, sits 442 pixels right of the plot's left edge, still inside its
    // 445-pixel width.
    for (int i = 0; i < 222; ++i) {
        const int x = 2 * i;
        QCOMPARE(image.pixelColor(39 + x, y(5 + i % 20)), red);   // throttle of log 1
        QCOMPARE(image.pixelColor(39 + x, y(60)), blue);          // throttle of log 2
        QCOMPARE(image.pixelColor(535 + x, y(30)), red);          // ESC temperature of log 1
        QCOMPARE(image.pixelColor(535 + x, y(45 + i % 3)), blue); // ESC temperature of log 2
    }
    // Away from the curves: the grid on every other column, black between.
    QCOMPARE(image.pixelColor(39 + 100, 68 + 30), QColor(113, 113, 113));
    // x 140 is one column right of the grey grid column at 139 and shows the black background.
    QCOMPARE(image.pixelColor(39 + 101, 68 + 30), QColor(0, 0, 0));
}

void GraphWindowTest::log2AloneIsBlueInBothPlots()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(2, m_log2));
    const QImage image = dlg.grab().toImage();
    for (int plot = 1; plot <= 2; ++plot) {
        const QRect area = rectOf(GraphLayout::plotArea(plot));
        // At least one blue pixel per sample, and no red at all, since log 1 was never loaded.
        QVERIFY(pixelsOfColour(image, area, QColor(0, 0, 255)) >= 222);
        QCOMPARE(pixelsOfColour(image, area, QColor(255, 0, 0)), 0);
    }
}

// A log is read when it is loaded: writing over its file afterwards changes
// nothing on the screen.
void GraphWindowTest::plotsShowTheLogAsItWasLoaded()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    // Rewrites one.log without filling any channel; the throttle curve below must still match the
    // data read at load time.
    LogFixture(2, 3).writeTo(m_dir->path(), "one.log");
    const QImage image = dlg.grab().toImage();
    for (int i = 0; i < 222; ++i)
        QCOMPARE(image.pixelColor(39 + 2 * i, 297 - 3 * (5 + i % 20)), QColor(255, 0, 0));
}

void GraphWindowTest::buttonsThatChangeNothingOnScreen_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Throttle") << "1048";
    QTest::newRow("Next") << "1054";
}

void GraphWindowTest::buttonsThatChangeNothingOnScreen()
{
    QFETCH(QString, button);
    GraphWindow dlg;
    // The result is not checked; the image taken after loading is the reference the click must not
    // change.
    dlg.loadLog(1, m_log1);
    const QImage before = dlg.grab().toImage();
    dlg.findChild<QAbstractButton *>(button)->click();
    // QImage equality compares the images pixel by pixel.
    QCOMPARE(dlg.grab().toImage(), before);
}

void GraphWindowTest::openButtonsLoadTheChosenFile()
{
    ScriptedGraphWindow dlg;
    dlg.choice = m_log2;
    dlg.findChild<QAbstractButton *>("1056")->click();
    QVERIFY(dlg.model().log(2).isLoaded());
    // The path field shows the loaded file with the platform's native separators.
    QCOMPARE(dlg.findChild<QLineEdit *>("1011")->text(), QDir::toNativeSeparators(m_log2));

    // An empty choice stands for a cancelled dialog: log 1 stays unloaded, its field empty and no
    // message appears.
    dlg.choice.clear();
    dlg.findChild<QAbstractButton *>("1055")->click();
    QVERIFY(!dlg.model().log(1).isLoaded());
    QVERIFY(dlg.findChild<QLineEdit *>("1010")->text().isEmpty());
    QVERIFY(dlg.messages.isEmpty());
}

void GraphWindowTest::aFileThatCannotBeReadIsReported()
{
    ScriptedGraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    const QString missing = m_dir->filePath("missing.log");
    // The failed load returns false, reports once with a Critical icon, keeps the attempted path
    // in the field and leaves log 1 unloaded even though it was loaded before.
    QVERIFY(!dlg.loadLog(1, missing));
    QCOMPARE(dlg.messages, QStringList{"Read File Error!"});
    QCOMPARE(dlg.icons, QVector<QMessageBox::Icon>{QMessageBox::Critical});
    QCOMPARE(dlg.findChild<QLineEdit *>("1010")->text(), QDir::toNativeSeparators(missing));
    QVERIFY(!dlg.model().log(1).isLoaded());
}

void GraphWindowTest::compareReportsWhyItCannot()
{
    ScriptedGraphWindow dlg;
    auto *compare = dlg.findChild<QAbstractButton *>("1057");
    dlg.loadLog(2, m_log2);
    // With only log 2 loaded this click yields the first message, about both files not being open.
    compare->click();
    // This log differs from log 2 in the fixture's second argument, 1 against 3, which the second
    // Compare reports as a display time error.
    dlg.loadLog(1, LogFixture(2, 1).writeTo(m_dir->path(), "other.log"));
    compare->click();
    QCOMPARE(dlg.messages,
             (QStringList{"Please make sure the two file has been opened!", "The Display Time Error!"}));
    QCOMPARE(dlg.icons, (QVector<QMessageBox::Icon>{QMessageBox::NoIcon, QMessageBox::NoIcon}));
    // Neither refused Compare leaves the model in the compared state.
    QVERIFY(!dlg.model().isCompared());
}

void GraphWindowTest::droppedLogsAreLoaded()
{
    GraphWindow dlg;
    QMimeData notLogs;
    // A URL to a file that is not a log and that the test never creates; the drag must be refused.
    notLogs.setUrls({QUrl::fromLocalFile(m_dir->filePath("params.esc"))});
    QDragEnterEvent refused(QPoint(500, 200), Qt::CopyAction, &notLogs, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData logs;
    // The first URL goes to log 1 and the second to log 2, as the path checks after the drop show.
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
// plot shows log 1's speed, 1500 tens of rpm 45 pixels above the bottom edge,
// where it showed throttle, 6 at the second sample 18 pixels above it.
void GraphWindowTest::channelChoiceChangesAPlot()
{
    GraphWindow dlg;
    QVERIFY(dlg.loadLog(1, m_log1));
    auto *choice = dlg.findChild<QComboBox *>("1062");
    QVERIFY(choice);
    QCOMPARE(choice->currentText(), QStringLiteral("Throttle Position"));
    QCOMPARE(dlg.findChild<QComboBox *>("1063")->currentText(), QStringLiteral("ESC Temperature(\u00B0C)"));
    const QColor red(255, 0, 0);
    // x 41 is log 1's second sample, throttle 5 + 1 = 6, drawn 3 × 6 = 18 pixels above the bottom
    // edge.
    QCOMPARE(dlg.grab().toImage().pixelColor(41, 297 - 18), red);

    // End moves the combo box to its last item and emits the change that redraws the left plot.
    QTest::keyClick(choice, Qt::Key_End);
    QCOMPARE(choice->currentText(), QStringLiteral("Motor RPM(K)"));
    const QImage image = dlg.grab().toImage();
    QCOMPARE(image.pixelColor(41, 297 - 45), red);
    QCOMPARE(image.pixelColor(41, 297 - 18), QColor(0, 0, 0));
    // The right plot still shows log 1's ESC temperature 30, 90 pixels above the bottom edge, at
    // its second sample x 537.
    QCOMPARE(image.pixelColor(537, 297 - 90), red);
}

void GraphWindowTest::closingClosesTheLogsAndReopeningStartsEmpty()
{
    ScriptedGraphWindow dlg;
    dlg.loadLog(1, m_log1);
    dlg.loadLog(2, m_log2);
    dlg.findChild<QAbstractButton *>("1057")->click();
    QVERIFY(dlg.model().isCompared());

    // The zero-delay timer fires only once exec runs its event loop, and the Escape key then
    // closes the dialog so exec returns.
    QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    dlg.exec();
    QVERIFY(!dlg.model().log(1).isLoaded());
    QVERIFY(!dlg.model().log(2).isLoaded());
    QVERIFY(!dlg.model().isCompared());
    // Closing clears the loaded state but keeps the stored path, and the horizontal step reads 2
    // afterwards.
    QCOMPARE(dlg.model().log(1).path(), m_log1);
    QCOMPARE(dlg.model().horizontalStep(), 2);

    QImage reopened;
    // The grab happens while the dialog is shown a second time; closing it ends this exec.
    QTimer::singleShot(0, &dlg, [&dlg, &reopened] {
        reopened = dlg.grab().toImage();
        dlg.close();
    });
    dlg.exec();
    QVERIFY(dlg.findChild<QLineEdit *>("1010")->text().isEmpty());
    QVERIFY(dlg.findChild<QLineEdit *>("1011")->text().isEmpty());
    // Neither plot of the reopened dialog may contain any red or blue pixel.
    for (int plot = 1; plot <= 2; ++plot) {
        const QRect area = rectOf(GraphLayout::plotArea(plot));
        QCOMPARE(pixelsOfColour(reopened, area, QColor(255, 0, 0)), 0);
        QCOMPARE(pixelsOfColour(reopened, area, QColor(0, 0, 255)), 0);
    }
    QVERIFY(dlg.messages.isEmpty());
}

// QTEST_MAIN builds the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(GraphWindowTest)
#include "tst_graph_window.moc"
