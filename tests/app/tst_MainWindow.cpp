/*
 * Drives the updater's main window through its controls, menus, keys and accessibility interface,
 * and checks what it shows: Japanese when no language is stored, English or a third language from
 * the stored setting or the body menu. Most tests build a window with startWindow, which writes
 * the language into a SettingsFixture first. Tests that need the link use LinkedWindow, which runs
 * a LinkThread whose only port leads to a simulated expansion unit on a manual clock. Modal
 * windows and the body menu open inside their own event loops, so ModalAnswerer and the menu
 * helpers answer them from timers armed before the action, and checkNextModal hands its check to
 * onNextModal. Work that touches the worker, the wire or the unit goes through onLink, so it runs
 * on the link thread.
 */
#include "support/SettingsFixture.h"
#include "support/TestFiles.h"

#include "core/app/LanguageSetting.h"
#include "core/app/Translations.h"
#include "windows/common/ImageButton.h"
#include "windows/main/AboutDialog.h"
#include "windows/main/MainWindow.h"
#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/link/LinkThread.h"
#include "core/link/LinkWorker.h"
#include "sim/ExpansionModel.h"
#include "support/Modals.h"
#include "support/MonitorBench.h"
#include "support/WindowControls.h"

#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {
// A window that found the given "Language" value at start-up; no value at all
// when the text is empty.
std::unique_ptr<MainWindow> startWindow(const QByteArray &language = QByteArray())
{
    // The fixture lives only until the window has been built, so the window meets the value during
    // construction; tests that read or change the setting afterwards keep a SettingsFixture of
    // their own.
    SettingsFixture settings;
    // An empty value writes nothing, so the window starts as with no setting at all, which
    // languageOfTheStoredNumber shows to be Japanese.
    if (!language.isEmpty())
        settings.writeUser(SettingsFixture::languageIni(language));
    return std::make_unique<MainWindow>();
}

// A kind the window may offer: its number and the radio button that offers
// it, with its caption.
class StandInKind : public DeviceKind
{
public:
    // Apart from number, button and caption, every instance is the same: the same names, zero USB
    // ids and 19200 baud; a radioButton of 0 names no button, as the sixth kind in
    // kindButtonsOfferOnlyTheKindsThatNameThem shows.
    StandInKind(int number, int radioButton, const char *caption = "")
        : DeviceKind(
            {number, "stand-in", "Stand-in", UsbMatch::ids(0x0000, 0x0000), false, 19200, radioButton, caption})
    {
    }
    // Every hook does nothing or returns an empty value; the tests here use only the kind's
    // number, button and caption.
    void probe(ProbeContext &) const override {}
    QString versionText(const quint8 *) const override { return {}; }
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::ProgramCard; }
    PreparedTransfer prepareTransfer(const QString &) const override { return {}; }
    void runUpdate(const UpdateContext &) const override {}
    UpdatePlan planTransfer(const PreparedTransfer &) const override { return {}; }
};

// Paints the button up or down into an image and leaves it up again, so the next grab of the same
// button starts from its normal state; the widget must be an ImageButton, since the cast result is
// used unchecked.
QImage buttonImage(QWidget *button, bool down)
{
    auto *imageButton = qobject_cast<ImageButton *>(button);
    imageButton->setDown(down);
    QImage image = imageButton->grab().toImage();
    imageButton->setDown(false);
    return image;
}

// Answers every modal window as it opens, also inside another's event loop:
// notes what it shows ("file dialog" or a box's text) and runs the test's
// step for it. Then it chooses the given file and clicks OK, or, without a
// file, cancels.
class ModalAnswerer
{
public:
    // The 5 ms timer lives on the test's thread, so it fires inside the nested event loop that a
    // modal runs as well as during QTRY waits; it stops when the answerer is destroyed at the end
    // of the test.
    explicit ModalAnswerer(const QString &file, std::function<void(QWidget *)> step = {})
        : m_file(file)
        , m_step(std::move(step))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(5);
    }

    // One entry for each tick that finds a visible modal, in order; a modal still open after its
    // answer would be noted again, so an exact count such as two also proves that no further modal
    // opened.
    QStringList m_seen;

private:
    void answer()
    {
        // The active modal may be one not yet shown or already hidden; only a visible one is
        // answered.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        auto *box = qobject_cast<QMessageBox *>(modal);
        auto *fileDialog = qobject_cast<QFileDialog *>(modal);
        // A box is noted by its text, a file dialog by the fixed words, any other modal by its
        // title, such as "Parameter View" or "About MERINDOR ".
        m_seen << (box ? box->text() : fileDialog ? QStringLiteral("file dialog") : modal->windowTitle());
        // The step runs before the answer, while the modal is still open, so it can read the
        // dialog and the window behind it.
        if (m_step)
            m_step(modal);
        // With a file, a file dialog gets it and is accepted and a box gets OK; without a file, or
        // for any other dialog, the modal is rejected.
        if (!m_file.isEmpty() && fileDialog) {
            fileDialog->selectFile(m_file);
            static_cast<QDialog *>(fileDialog)->accept();
        } else if (!m_file.isEmpty() && box) {
            box->button(QMessageBox::Ok)->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    }

    QString m_file;
    std::function<void(QWidget *)> m_step;
    QTimer m_timer;
};

// The expansion unit, which can stop once a record has arrived, as a unit
// busy writing its flash would; the link waits on it meanwhile, in the
// middle of the transfer.
class PausingExpansionUnit : public ExpansionModel
{
public:
    // Registry kind 5 is the expansion unit (button 1004 chooses it), and the model takes its
    // identity.
    PausingExpansionUnit() : ExpansionModel(DeviceKindRegistry::find(5)->identity()) {}

    // From the link thread: the unit stops when that many records have arrived.
    void pauseAt(int records) { m_pauseAt = records; }
    // From the test: whether the unit has stopped, and letting it go on.
    bool isPaused() const { return m_paused.available() > 0; }
    void goOn() { m_goOn.release(); }

    void onByte(quint8 byte, DeviceLink &link) override
    {
        // The model handles the byte first, so the record that reaches the count is already in
        // received() before the unit stops.
        ExpansionModel::onByte(byte, link);
        // A negative count means no pause is armed; below the count every byte passes as usual.
        if (m_pauseAt < 0 || records().received().size() < m_pauseAt)
            return;
        // Disarmed before blocking, so the unit pauses only once and later bytes pass straight
        // through after goOn.
        m_pauseAt = -1;
        // The permit is never taken back, so isPaused stays true from here on; the acquire below
        // then blocks the thread that delivers the byte, and the transfer with it, until the test
        // calls goOn.
        m_paused.release();
        m_goOn.acquire();
    }

private:
    // -1 while no pause is armed.
    int m_pauseAt = -1;
    QSemaphore m_paused;
    QSemaphore m_goOn;
};

// The main window on its link thread, the way the program runs it, but with
// the port leading to a simulated expansion unit on virtual time; the
// monitor's timer ticks in real time.
struct LinkedWindow {
    // Members are built in declaration order: the unit and the clock before the wire that refers
    // to them, then the link, which takes ownership of the clock, and last the window on its own
    // settings fixture.
    LinkedWindow()
        : clock(new ManualClock)
        , wire(*clock, &unit)
        , link(std::unique_ptr<Clock>(clock), expansionUnitOnly(), std::make_unique<FakeOpener>(wire))
        , window(startWindow())
    {
        window->attachLink(&link);
        link.startMonitor();
    }

    // The only port the link can find carries the expansion unit's USB ids, the ones the
    // expansion-unit row of kindButtonsChooseTheKindOnTheLink expects, so a program card is never
    // found.
    static std::unique_ptr<PortSource> expansionUnitOnly()
    {
        auto source = std::make_unique<FakePortSource>();
        source->add(0x10C4, 0xEA60, QStringLiteral("0001"), QStringLiteral("ttyUSB0"));
        return source;
    }

    // Runs work on the link thread and waits for it; not while an update runs,
    // since an update may be waiting for this thread.
    void onLink(const std::function<void(LinkWorker &)> &work)
    {
        LinkWorker *worker = link.worker();
        // BlockingQueuedConnection runs the lambda on the worker's thread and returns only when it
        // has finished, so work may capture the caller's locals by reference; called from the
        // worker's own thread, it would wait on itself.
        QMetaObject::invokeMethod(worker, [worker, &work] { work(*worker); }, Qt::BlockingQueuedConnection);
    }

    int linkKind()
    {
        int kind = -1;
        // 0 when the monitor has no kind yet; the -1 above is always overwritten, since onLink
        // returns only after the lambda has run.
        onLink([&](LinkWorker &worker) { kind = worker.monitor().kind() ? worker.monitor().kind()->number() : 0; });
        return kind;
    }

    bool deviceConnected()
    {
        bool connected = false;
        onLink([&](LinkWorker &worker) { connected = worker.monitor().deviceState() == ConnectionState::Connected; });
        return connected;
    }

    int traceSize()
    {
        int size = 0;
        // The wire's trace is read on the link thread, the thread that appends to it, so the size
        // is taken between the link's own steps.
        onLink([&](LinkWorker &) { size = wire.trace().size(); });
        return size;
    }

    // Concatenates the bytes of every host write from traceIndex to the end of the trace; an index
    // at or past the end gives an empty array.
    QByteArray writtenSince(int traceIndex)
    {
        QByteArray written;
        onLink([&](LinkWorker &) {
            for (int i = traceIndex; i < wire.trace().size(); ++i)
                if (wire.trace().at(i).type == MemoryWire::Event::HostWrite)
                    written += wire.trace().at(i).bytes;
        });
        return written;
    }

    // The leading :: picks the global click helper rather than this member of the same name.
    void click(int id) { ::click(*window, id); }

    // Declared first, so it is built before the wire that feeds it bytes and destroyed after it.
    PausingExpansionUnit unit;
    ManualClock *clock;  // owned by the link
    MemoryWire wire;
    LinkThread link;
    std::unique_ptr<MainWindow> window;
};

// The control is looked up by object name, such as "1059" or "adaptorLamp".
QAccessibleInterface *accessible(const QWidget &window, const QString &name)
{
    return QAccessible::queryAccessibleInterface(control(window, name));
}

QString accessibleName(const QWidget &window, const QString &name)
{
    return accessible(window, name)->text(QAccessible::Name);
}

// Shows the window and gives it the keyboard, as a user who has just
// started the program finds it.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    // qWaitForWindowActive waits until the window system has activated the window, so focus and
    // key events land in it.
    return QTest::qWaitForWindowActive(&window);
}

// A key goes where the user's keys go: to the control that has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sending to the focus widget instead of the window lets the window's focus chain decide what
    // the key does, as it would for a real keypress.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

QString focusedControl()
{
    QWidget *focused = QApplication::focusWidget();
    // An empty name when nothing has the focus, so a comparison fails on the value instead of on a
    // null pointer.
    return focused ? focused->objectName() : QString();
}

// Pixels of the focus ring's yellow among the image's.
int ringPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The thresholds admit the ring's yellow, for example 255, 204, 0, and exclude white,
            // whose blue is 255, and the red and green lamps, whose green or red is 0.
            count += c.red() > 200 && c.green() > 150 && c.blue() < 90;
        }
    }
    return count;
}

// Runs check on the modal window that the action opens, then closes it.
void checkNextModal(const std::function<void(QWidget *)> &check)
{
    // onNextModal runs the lambda when the action's modal appears; closing it there lets an action
    // that waits for the modal return, and the test goes on.
    onNextModal<QWidget>([check](QWidget *modal) {
        check(modal);
        modal->close();
    });
}

// An expansion-unit file of that many data records of three bytes each, and
// its end record.
QByteArray expansionRecords(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        // Each record carries three bytes, so record i starts at byte 3 * i; for example, i = 9
        // starts at 27, written as high byte 0x00 and low byte 0x1B.
        const int address = i * 3;
        QByteArray record;
        // Byte count 3, then the address high byte and low byte, then record type 0, before the
        // three data bytes.
        record.append(char(3)).append(char(address >> 8)).append(char(address & 0xFF)).append('\0');
        record.append("\xAA\xBB\xCC", 3);
        // The check byte brings the sum of all the record's bytes to 0 modulo 256: for i = 1 the
        // bytes 03 00 03 00 AA BB CC add up to 0x237, whose low byte 0x37 gives 0x100 - 0x37 =
        // 0xC9.
        quint8 sum = 0;
        for (const char byte : record)
            sum += quint8(byte);
        record.append(char(quint8(0x100 - sum)));
        // Each record is a colon, its bytes in upper-case hex and a newline, so record 1 reads
        // :03000300AABBCCC9.
        text += ':' + record.toHex().toUpper() + '\n';
    }
    // The file always ends with the end record, so a count of 0 gives that record alone.
    return text + ":00000001FF\n";
}

// Chooses the entry of the window's body menu that has this text.
void chooseFromBodyMenu(QWidget &window, const QString &entry)
{
    // Armed before the event is sent: the zero timer runs once an event loop turns with the body
    // menu open, triggers the entry and closes the menu; with no popup active it does nothing, and
    // the test's comparisons then fail.
    QTimer::singleShot(0, [entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            // Every action with that text is triggered, so an entry text has to be unique in the
            // menu to make one choice.
            if (action->text() == entry)
                action->trigger();
        }
        menu->close();
    });
    // The same body point the drag test presses; the event carries it both in window and in screen
    // coordinates.
    const QPoint body(300, 250);
    QContextMenuEvent event(QContextMenuEvent::Mouse, body, window.mapToGlobal(body));
    QApplication::sendEvent(&window, &event);
}

// The languages the window's body menu offers, in its order, the one ticked
// marked so.
QStringList bodyMenuLanguages(QWidget &window)
{
    QStringList languages;
    // The list is captured by reference and filled while sendEvent below is still delivering the
    // event, before it is returned.
    QTimer::singleShot(0, [&languages] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *action : menu->actions()) {
            // Only the language entries are checkable, so the about entry and any other plain
            // action are left out.
            if (action->isCheckable())
                languages << action->text() + (action->isChecked() ? QStringLiteral(" (ticked)") : QString());
        }
        menu->close();
    });
    const QPoint body(300, 250);
    QContextMenuEvent event(QContextMenuEvent::Mouse, body, window.mapToGlobal(body));
    QApplication::sendEvent(&window, &event);
    return languages;
}

// A text as the catalogue the program ships, or Qt's own, gives it.
QString shippedText(const QString &catalogue, const char *context, const char *source)
{
    // A catalogue that will not load gives a text naming its path, which no expected string
    // matches, so the failure shows the path that was tried.
    QTranslator translator;
    if (!translator.load(catalogue))
        return QStringLiteral("(no catalogue %1)").arg(catalogue);
    // QTranslator::translate gives an empty string when the catalogue lacks the text; callers
    // check for that too.
    return translator.translate(context, source);
}

// Qt's own, from Qt's folder or, as a Windows installation carries it, from
// the folder beside the program.
QString qtJapanese(const char *context, const char *source)
{
    // Looked for first in Qt's translations folder, then in a translations folder beside the test
    // program; if neither has it, shippedText reports the second path.
    QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    if (!QFileInfo::exists(catalogue))
        catalogue = QCoreApplication::applicationDirPath() + QStringLiteral("/translations/qtbase_ja.qm");
    return shippedText(catalogue, context, source);
}
}

// Each _data slot feeds its rows to the slot of the same name that follows it.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void windowIsSkinnedFramelessAndOnTop();
    void controlsSitOnTheSkin_data();
    void controlsSitOnTheSkin();
    void startsWithNoKindAndNoVersion();
    void lampsAndHintFollowTheStates_data();
    void lampsAndHintFollowTheStates();
    void versionAndStatusTexts();
    void kindButtonsChooseTheKindOnTheLink_data();
    void kindButtonsChooseTheKindOnTheLink();
    void kindButtonsOfferOnlyTheKindsThatNameThem();
    void updateRightAfterAKindClickUsesThatKind();
    void updateRefusesASecondStartAndAKindChange();
    void aFailedUpdateLeavesNoProgressText();
    void aTransferShowsItsProgressUntilItEnds();
    void aKindChangeClearsVersionAndResult();
    void japaneseWindowsDialogsSpeakJapanese();
    void bodyMenuSwitchesTheLanguageAtOnce();
    void aLanguageThatCannotBeSavedChangesNothing_data();
    void aLanguageThatCannotBeSavedChangesNothing();
    void aThirdLanguageIsChosenFromTheMenu();
    void dialogsOpenCentredOnTheirWindow_data();
    void dialogsOpenCentredOnTheirWindow();
    void paramsFileIsTheOneTheBoxNames();
    void textsOfEachLanguage_data();
    void textsOfEachLanguage();
    void languageOfTheStoredNumber_data();
    void languageOfTheStoredNumber();
    void japaneseTextsHaveAJapaneseFont();
    void buttonsShowPressedImageWhileHeld();
    void captionButtonsLookTheSameInBothLanguages();
    void buttonsDrawTheirFacesAgainInTheNewLanguage();
    void aboutButtonOpensAboutBox();
    void bodyMenuOpensAboutBox();
    void closingEndsTheWindow_data();
    void closingEndsTheWindow();
    void minimiseButtonMinimises();
    void draggingTheBodyMovesTheWindow_data();
    void draggingTheBodyMovesTheWindow();
    void controlsAreNamedInTheWindowsLanguage_data();
    void controlsAreNamedInTheWindowsLanguage();
    void lampsAndLinesSayWhatTheyShow_data();
    void lampsAndLinesSayWhatTheyShow();
    void keysChooseTheKindOnTheLink_data();
    void keysChooseTheKindOnTheLink();
    void tabReachesTheKindsAndEveryButton();
    void spaceAndEnterPressTheFocusedButton_data();
    void spaceAndEnterPressTheFocusedButton();
    void focusRingShowsForTheKeyboardOnly();
};

void tst_MainWindow::windowIsSkinnedFramelessAndOnTop()
{
    const auto window = startWindow();
    // The skin's fixed size, 608 by 567; equal minimum and maximum sizes keep it from being
    // resized.
    QCOMPARE(window->size(), QSize(608, 567));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!window->windowIcon().isNull());
}

void tst_MainWindow::controlsSitOnTheSkin_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("shown");

    // Each place is the control's geometry in window coordinates: x, y, width and height.
    QTest::newRow("1001 program card") << 1001 << QRect(65, 173, 12, 12) << true;
    QTest::newRow("1004 expansion unit") << 1004 << QRect(501, 173, 12, 12) << true;
    QTest::newRow("1006 update") << 1006 << QRect(469, 363, 76, 24) << true;
    QTest::newRow("1005 status") << 1005 << QRect(280, 367, 150, 20) << true;
    QTest::newRow("1007 version") << 1007 << QRect(300, 315, 150, 20) << true;
    QTest::newRow("1008 hint") << 1008 << QRect(100, 460, 400, 50) << true;
    QTest::newRow("1056 parameters") << 1056 << QRect(11, 60, 102, 24) << true;
    QTest::newRow("1057 graph, hidden") << 1057 << QRect(124, 60, 102, 24) << false;
    QTest::newRow("1058 about") << 1058 << QRect(495, 60, 102, 24) << true;
    QTest::newRow("1059 close") << 1059 << QRect(545, 0, 40, 19) << true;
    QTest::newRow("1060 minimise") << 1060 << QRect(480, 0, 40, 19) << true;
    // Buttons 1000, 1002 and 1003, and control 1010, only have to exist and stay hidden; their
    // null rectangle skips the place check.
    for (int id : {1000, 1002, 1003, 1010})
        QTest::addRow("%d hidden", id) << id << QRect() << false;
}

void tst_MainWindow::controlsSitOnTheSkin()
{
    QFETCH(int, id);
    QFETCH(QRect, place);
    QFETCH(bool, shown);

    const auto window = startWindow();
    // Shown first, since isVisible is false for every widget of a window that was never shown.
    window->show();
    QWidget *widget = control(*window, id);
    QVERIFY(widget);
    QCOMPARE(widget->isVisible(), shown);
    if (!place.isNull())
        QCOMPARE(widget->geometry(), place);
}

void tst_MainWindow::startsWithNoKindAndNoVersion()
{
    const auto window = startWindow();
    // Renders the window once, without showing it, before the texts are read.
    window->grab();
    QCOMPARE(window->deviceKind(), 0);
    // None of the five kind buttons, 1000 to 1004, is checked, which matches kind 0.
    for (int id = 1000; id <= 1004; ++id)
        QVERIFY(!qobject_cast<QRadioButton *>(control(*window, id))->isChecked());
    QVERIFY(controlText(*window, 1007).isEmpty());
    QVERIFY(controlText(*window, 1005).isEmpty());
    // The hint for a missing adaptor, in Japanese, since no language is stored.
    QCOMPARE(controlText(*window, 1008), QStringLiteral("本体にUSBケーブルまたはUSBアダプタを接続してください。"
                                                        "数秒後、赤のシグナルが緑に変わります。"));
}

void tst_MainWindow::lampsAndHintFollowTheStates_data()
{
    QTest::addColumn<int>("adaptor");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("adaptorGreen");
    QTest::addColumn<bool>("deviceGreen");
    QTest::addColumn<QString>("hint");

    // Rows give the states as numbers, 0 for nothing, 1 for a silent device and 2 for connected,
    // as their names show; only 2 lights a lamp green, and the hint names the adaptor before the
    // device, so the last row asks for the adaptor although the device answered.
    const QString noAdaptor = QStringLiteral("Connect your USB adaptor to PC, Red signal change to Green.");
    const QString noDevice = QStringLiteral("Connect your Device to USB adaptor, Red signal change to Green.");
    const QString ready = QStringLiteral("You can update the software.");
    QTest::newRow("nothing") << 0 << 0 << false << false << noAdaptor;
    QTest::newRow("adaptor open") << 2 << 0 << true << false << noDevice;
    QTest::newRow("device silent") << 2 << 1 << true << false << noDevice;
    QTest::newRow("connected") << 2 << 2 << true << true << ready;
    QTest::newRow("device answered, adaptor lost") << 0 << 2 << false << true << noAdaptor;
}

void tst_MainWindow::lampsAndHintFollowTheStates()
{
    QFETCH(int, adaptor);
    QFETCH(int, device);
    QFETCH(bool, adaptorGreen);
    QFETCH(bool, deviceGreen);
    QFETCH(QString, hint);

    // The stored "1" starts the window in English, the language of the expected hints.
    const auto window = startWindow("1");
    // Both lamps are first lit green and painted, so each row's final state is a change from that
    // and not the start-up look.
    window->setConnectionStates(ConnectionState::Connected, ConnectionState::Connected);
    window->grab();
    window->setConnectionStates(ConnectionState(adaptor), ConnectionState(device));
    // The hint shows as the states arrive, not on the next repaint.
    QCOMPARE(controlText(*window, 1008), hint);
    const QImage shot = window->grab().toImage();

    // Two pixels per lamp are checked inside it: the centre, and a corner one pixel in from the
    // border.
    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    QCOMPARE(shot.pixelColor(window->adaptorLampPlace().center()), adaptorGreen ? green : red);
    QCOMPARE(shot.pixelColor(window->adaptorLampPlace().topLeft() + QPoint(1, 1)), adaptorGreen ? green : red);
    QCOMPARE(shot.pixelColor(window->deviceLampPlace().center()), deviceGreen ? green : red);
    QCOMPARE(shot.pixelColor(window->deviceLampPlace().bottomRight() - QPoint(1, 1)), deviceGreen ? green : red);
    // Around each lamp: a black outer edge, a grey pixel two outside the top-left corner and a
    // white one two outside the bottom-right.
    for (const QRect &lamp : {window->adaptorLampPlace(), window->deviceLampPlace()}) {
        QCOMPARE(shot.pixelColor(lamp.topLeft()), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(lamp.bottomRight()), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(lamp.topLeft() - QPoint(2, 2)), QColor(128, 128, 128));
        QCOMPARE(shot.pixelColor(lamp.bottomRight() + QPoint(2, 2)), QColor(Qt::white));
    }
    // Checked again after the grab: painting leaves the hint as it was.
    QCOMPARE(controlText(*window, 1008), hint);
}

void tst_MainWindow::versionAndStatusTexts()
{
    const auto window = startWindow();
    // The version line shows its text as given, leading space included.
    window->setVersionText(QStringLiteral(" 1. 2. A.07"));
    // The window's own transferring text, Japanese here, with the percentage appended.
    window->setStatusText(window->texts().textTransferring + QStringLiteral("42%"));
    QCOMPARE(controlText(*window, 1007), QStringLiteral(" 1. 2. A.07"));
    QCOMPARE(controlText(*window, 1005), QStringLiteral("アップデート中...42%"));
}

void tst_MainWindow::kindButtonsChooseTheKindOnTheLink_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("matchText");
    QTest::addColumn<quint32>("baudRate");

    // Button ids 1000 to 1004 choose kinds 1 to 5; kinds 1, 3 and 4 share the match text LMT-001,
    // and only kind 3 uses 1200 baud.
    QTest::newRow("1000 VEX1") << 1000 << 1 << "LMT-001" << 19200u;
    QTest::newRow("1001 program card") << 1001 << 2 << "VID_03EB&PID_6119" << 19200u;
    QTest::newRow("1002 SOLTRAX") << 1002 << 3 << "LMT-001" << 1200u;
    QTest::newRow("1003 MIRDA") << 1003 << 4 << "LMT-001" << 19200u;
    QTest::newRow("1004 expansion unit") << 1004 << 5 << "VID_10C4&PID_EA60" << 19200u;
}

void tst_MainWindow::kindButtonsChooseTheKindOnTheLink()
{
    QFETCH(int, id);
    QFETCH(int, kind);
    QFETCH(QString, matchText);
    QFETCH(quint32, baudRate);

    LinkedWindow linked;
    linked.click(id);

    int linkKind = 0;
    QString linkMatchText;
    quint32 linkBaudRate = 0;
    // Read on the link thread, where the monitor and the session are used.
    linked.onLink([&](LinkWorker &worker) {
        linkKind = worker.monitor().kind()->number();
        linkMatchText = worker.monitor().match().text();
        linkBaudRate = worker.session().baudRate();
    });
    QCOMPARE(linkKind, kind);
    QCOMPARE(linkMatchText, matchText);
    QCOMPARE(linkBaudRate, baudRate);
    // The window and the link agree on the kind, and the clicked button is checked.
    QCOMPARE(linked.window->deviceKind(), kind);
    QVERIFY(qobject_cast<QRadioButton *>(control(*linked.window, id))->isChecked());
}

// Kind 9 names button 1002, which the registry gives kind 3, and gives it
// its caption; kind 6 names no button; kind 7 names 1005, the status line,
// which is no kind button. Buttons 1000 and 1003 are named by no kind.
void tst_MainWindow::kindButtonsOfferOnlyTheKindsThatNameThem()
{
    const StandInKind card(2, 1001), unit(5, 1004), sixth(6, 0), stray(7, 1005), ninth(9, 1002, "NINTH");
    SettingsFixture settings;
    // The window is built from this list of kinds alone, inside a fixture with no stored language.
    MainWindow window({&card, &unit, &sixth, &stray, &ninth});
    QCOMPARE(qobject_cast<QRadioButton *>(control(window, 1002))->text(), QStringLiteral("NINTH"));
    // A button that no kind names keeps an empty caption.
    QCOMPARE(qobject_cast<QRadioButton *>(control(window, 1000))->text(), QString());

    // Clicks on 1000 and 1003 change nothing: after 1001 the kind stays 2, and after 1002 it stays
    // 9, since those two buttons are disabled.
    const QList<std::pair<int, int>> clicks{{1001, 2}, {1000, 2}, {1002, 9}, {1003, 9}, {1004, 5}};
    for (const auto &[id, kind] : clicks) {
        click(window, id);
        QCOMPARE(window.deviceKind(), kind);
    }
    QVERIFY(!control(window, 1000)->isEnabled());
    QVERIFY(!control(window, 1003)->isEnabled());
    // Kind 7 named the status line, which gained no text from it.
    QVERIFY(controlText(window, 1005).isEmpty());
    QVERIFY(qobject_cast<QRadioButton *>(control(window, 1004))->isChecked());

    // The arrow keys go round the shown buttons only.
    QVERIFY(showActive(window));
    // Focus is given as Tab would give it, so the arrow keys act on the kind buttons: from 1004,
    // Right reaches 1001 (kind 2) and, pressed again, 1004 (kind 5), passing over 1002.
    control(window, 1004)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    QCOMPARE(window.deviceKind(), 2);
    press(Qt::Key_Right);
    QCOMPARE(window.deviceKind(), 5);
}

// The kind the window shows is the kind the update uses, even when Update
// follows the click before the link thread has taken the change: here the
// program card, which the monitor has not found yet.
void tst_MainWindow::updateRightAfterAKindClickUsesThatKind()
{
    QTemporaryDir dir;
    // A file of the end record alone, one the expansion unit could take; the update must not reach
    // the unit.
    const QString file = writeFile(dir.filePath(QStringLiteral("unit.hex")), ":00000001FF\n");
    LinkedWindow linked;
    linked.click(1004);
    QTRY_VERIFY_WITH_TIMEOUT(linked.deviceConnected(), 5000);
    // The trace position before the clicks; host writes are searched from here.
    const int traceBefore = linked.traceSize();
    ModalAnswerer answerer(file);

    // The kind click and Update follow each other with no wait for the link thread between them.
    linked.click(1001);
    linked.click(1006);

    // Only the connection error box opens, and no file dialog, since no program card is connected.
    QTRY_COMPARE(answerer.m_seen, QStringList{"USB Connection Error!"});
    // Waits until Update is offered again, after the refused update has ended.
    QTRY_VERIFY(updateOffered(*linked.window));
    QCOMPARE(linked.linkKind(), 2);
    // 0xD6 would begin the expansion unit's update; the monitor's own probes
    // of the unit (0xD5, 0xD7) may still have gone out before the click.
    QVERIFY(!linked.writtenSince(traceBefore).contains('\xD6'));
}

// While an update holds the port (here its file dialog is open), the kind
// buttons and Update are disabled, and a second Update and a kind click
// change nothing; once it has ended, a kind can be chosen again.
void tst_MainWindow::updateRefusesASecondStartAndAKindChange()
{
    LinkedWindow linked;
    linked.click(1004);
    QTRY_VERIFY_WITH_TIMEOUT(linked.deviceConnected(), 5000);
    // The program card button, the expansion unit button and Update.
    const QList<int> buttons{1001, 1004, 1006};
    QList<bool> enabledWhileRunning;
    // No file, so the file dialog is rejected once the step has run, and the update ends with the
    // read error.
    ModalAnswerer answerer(QString(), [&](QWidget *modal) {
        if (!qobject_cast<QFileDialog *>(modal))
            return;
        for (int id : buttons)
            enabledWhileRunning << control(*linked.window, id)->isEnabled();
        // Both clicks reach disabled controls while the dialog is open and must change nothing.
        linked.click(1006);
        linked.click(1001);
    });

    linked.click(1006);

    QTRY_COMPARE(answerer.m_seen, (QStringList{"file dialog", "Read File Error!"}));
    QTRY_VERIFY(updateOffered(*linked.window));
    // Gives a second update, had the click on Update started one, time to show another modal
    // before the count is checked.
    QTest::qWait(50);
    QCOMPARE(answerer.m_seen.size(), 2);
    // All three were disabled while the file dialog was open.
    QCOMPARE(enabledWhileRunning, (QList<bool>{false, false, false}));
    // The click on the card was refused: the link and the window both keep kind 5.
    QCOMPARE(linked.linkKind(), 5);
    QCOMPARE(linked.window->deviceKind(), 5);
    QVERIFY(qobject_cast<QRadioButton *>(control(*linked.window, 1004))->isChecked());
    for (int id : buttons)
        QVERIFY(control(*linked.window, id)->isEnabled());

    // Once the update has ended, a kind click reaches the link again; linkKind blocks until the
    // link thread has answered.
    linked.click(1001);
    QCOMPARE(linked.linkKind(), 2);
}

// The unit leaves the bus after three records: the failure box shows over a
// status line that no longer says how far the transfer got, without the
// transfer's bar and the hint to keep the unit connected, and it stays so.
void tst_MainWindow::aFailedUpdateLeavesNoProgressText()
{
    QTemporaryDir dir;
    // Six records, so the unit leaves after half of them.
    const QString file = writeFile(dir.filePath(QStringLiteral("unit.hex")), expansionRecords(6));
    LinkedWindow linked;
    linked.click(1004);
    QTRY_VERIFY_WITH_TIMEOUT(linked.deviceConnected(), 5000);
    int accepted = 0;
    // Armed on the link thread, which feeds the unit its bytes.
    linked.onLink([&](LinkWorker &) { linked.unit.records().unplugAfter(3); });
    auto transferBarShown = [&] {
        return control<QProgressBar>(*linked.window, QStringLiteral("transferBar"))->isVisibleTo(linked.window.get());
    };
    auto hintKeepsConnected = [&] { return controlText(*linked.window, 1008) == linked.window->texts().hintKeepConnected; };
    QStringList statusAtBoxes;
    // At each message box: the status text, plus a marker if the bar or the keep-connected hint is
    // still visible.
    ModalAnswerer answerer(file, [&](QWidget *modal) {
        if (qobject_cast<QMessageBox *>(modal))
            statusAtBoxes << controlText(*linked.window, 1005);
        if (qobject_cast<QMessageBox *>(modal) && (transferBarShown() || hintKeepsConnected()))
            statusAtBoxes << QStringLiteral("the transfer still shown");
    });

    linked.click(1006);

    // Three modals, the file dialog, the confirmation and the error box, and Update offered again.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.m_seen.size() == 3 && updateOffered(*linked.window), 10000);
    QCOMPARE(answerer.m_seen.mid(0, 2), (QStringList{"file dialog", "Run Update!"}));
    QVERIFY2(answerer.m_seen.at(2).startsWith(QStringLiteral("Update Error: ")), qPrintable(answerer.m_seen.at(2)));
    linked.onLink([&](LinkWorker &) { accepted = linked.unit.records().accepted().size(); });
    QCOMPARE(accepted, 3);
    // Both boxes, the confirmation and the error, found an empty status and no transfer display.
    QCOMPARE(statusAtBoxes, (QStringList{QString(), QString()}));
    // After a pause the status is still empty and the transfer display hidden, so nothing arriving
    // late brings it back.
    QTest::qWait(50);
    QCOMPARE(controlText(*linked.window, 1005), QString());
    QVERIFY(!transferBarShown() && !hintKeepsConnected());
}

// Halfway through the file the bar shows how much of it the unit has taken,
// the hint asks to keep the unit connected, in the language the user
// switches to meanwhile too; once the update has succeeded both are gone.
void tst_MainWindow::aTransferShowsItsProgressUntilItEnds()
{
    SettingsFixture settings;
    QTemporaryDir dir;
    // Forty records, a transfer long enough to stop in its middle.
    const QString file = writeFile(dir.filePath(QStringLiteral("unit.hex")), expansionRecords(40));
    LinkedWindow linked;
    MainWindow &window = *linked.window;
    auto *bar = control<QProgressBar>(window, QStringLiteral("transferBar"));
    auto *detail = control<QLabel>(window, QStringLiteral("transferDetail"));
    linked.click(1004);
    QTRY_VERIFY_WITH_TIMEOUT(linked.deviceConnected(), 5000);
    QVERIFY(!bar->isVisibleTo(&window) && !detail->isVisibleTo(&window));
    // The unit stops once 21 records have been received; see PausingExpansionUnit::onByte.
    linked.onLink([&](LinkWorker &) { linked.unit.pauseAt(21); });
    // Whatever fails, the link is not left waiting on the unit.
    auto goOn = qScopeGuard([&] { linked.unit.goOn(); });
    ModalAnswerer answerer(file);

    linked.click(1006);

    // The link thread is now blocked inside the unit, so onLink must not be called until goOn.
    QTRY_VERIFY_WITH_TIMEOUT(linked.unit.isPaused(), 10000);
    // 20 records of 9 bytes accepted, of 40 and the end record's 6.
    QTRY_COMPARE(controlText(window, 1005), QStringLiteral("Transferring 49%"));
    QVERIFY(bar->isVisibleTo(&window) && detail->isVisibleTo(&window));
    // 180 * 100 / 366 comes to 49.18, so the bar and the status line both show 49.
    QCOMPARE(bar->value(), 49);
    // The detail starts with the bytes taken and the total: 180 is 20 records of 9 bytes, and 366
    // is 40 * 9 + 6.
    QVERIFY2(detail->text().startsWith(QStringLiteral("180 / 366 バイト")), qPrintable(detail->text()));
    QCOMPARE(controlText(window, 1008), QStringLiteral("アップデートが終わるまで、機器の接続と電源を切らないでください。"));

    // Switched while the link thread is still blocked, so the detail and the hint change with no
    // new progress from the link.
    chooseFromBodyMenu(window, QStringLiteral("English"));
    QVERIFY2(detail->text().startsWith(QStringLiteral("180 of 366 bytes")), qPrintable(detail->text()));
    QCOMPARE(controlText(window, 1008), QStringLiteral("Keep the device connected and powered until the update has ended."));
    QCOMPARE(bar->accessibleName(), QStringLiteral("Transfer progress"));

    // The guard is dismissed so that the unit is let go once, on the next line.
    goOn.dismiss();
    linked.unit.goOn();
    // Update is enabled again once the window has heard all of the update.
    QTRY_VERIFY_WITH_TIMEOUT(updateOffered(window), 10000);
    // The confirmation was answered with OK, and no error box followed.
    QCOMPARE(answerer.m_seen, (QStringList{"file dialog", "Run Update!"}));
    QCOMPARE(controlText(window, 1005), QStringLiteral("SUCCESSFULL"));
    QVERIFY(!bar->isVisibleTo(&window) && !detail->isVisibleTo(&window));
    // The hint no longer asks to keep the device connected.
    QVERIFY(controlText(window, 1008) != window.texts().hintKeepConnected);
}

// The version the expansion unit gave and the result of the last update are
// the unit's: choosing the program card clears both.
void tst_MainWindow::aKindChangeClearsVersionAndResult()
{
    LinkedWindow linked;
    linked.click(1004);
    // The version line fills once the monitor has read the unit's version.
    QTRY_VERIFY_WITH_TIMEOUT(!controlText(*linked.window, 1007).isEmpty(), 5000);
    // A result set by hand plays the part of the unit's last update.
    linked.window->setStatusText(QStringLiteral("SUCCESSFULL"));

    // Clicking the kind that is already chosen is no change and clears nothing, even after a
    // pause.
    linked.click(1004);
    QTest::qWait(50);
    QCOMPARE(controlText(*linked.window, 1005), QStringLiteral("SUCCESSFULL"));

    // Choosing the program card clears the version, waited for with QTRY, and the status with it.
    linked.click(1001);
    QTRY_VERIFY(controlText(*linked.window, 1007).isEmpty());
    QCOMPARE(controlText(*linked.window, 1005), QString());
}

// The Japanese window's file dialog, from the update, speaks Qt's Japanese,
// and closing the window while the update runs is refused in the program's.
void tst_MainWindow::japaneseWindowsDialogsSpeakJapanese()
{
    // The expected texts come from the catalogues themselves, so the test holds no Japanese of its
    // own for them.
    const QString lookIn = qtJapanese("QFileDialog", "Look in:");
    const QString cancel = qtJapanese("QPlatformTheme", "Cancel");
    const QString running = shippedText(QStringLiteral(":/i18n/lumetra_ja.qm"), "MainWindow",
                                        "An update is running. Lumetra can be closed when it has ended.");
    // An empty or untranslated value would let an English dialog or box pass the comparisons
    // below; these checks rule that out first.
    QVERIFY2(!lookIn.isEmpty() && lookIn != QStringLiteral("Look in:"), qPrintable(lookIn));
    QVERIFY2(!running.isEmpty() && !running.startsWith(QStringLiteral("An update")), qPrintable(running));

    LinkedWindow linked;
    // Shown, so that the close below acts on a visible window whose staying visible can be
    // checked.
    linked.window->show();
    linked.click(1004);
    QTRY_VERIFY_WITH_TIMEOUT(linked.deviceConnected(), 5000);
    QStringList dialogTexts;
    QString refusal;
    ModalAnswerer answerer(QString(), [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        // The label and the Cancel button are found by object name and type inside Qt's
        // widget-based file dialog.
        dialogTexts << dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text()
                    << dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
        // Armed before close(), so the refusal box that close raises is read and closed, and the
        // answerer never notes it.
        checkNextModal([&](QWidget *box) { refusal = qobject_cast<QMessageBox *>(box)->text(); });
        // Closing while the update holds the file dialog must be refused; the window stays
        // visible.
        linked.window->close();
    });

    linked.click(1006);

    QTRY_COMPARE(answerer.m_seen, (QStringList{"file dialog", "Read File Error!"}));
    QCOMPARE(dialogTexts, (QStringList{lookIn, cancel}));
    QCOMPARE(refusal, running);
    QVERIFY(linked.window->isVisible());
    QTRY_VERIFY(updateOffered(*linked.window));
}

// Chosen from the body menu, the language is the user's setting and every
// text speaks it at once, the status of an update and the hint beside it too.
void tst_MainWindow::bodyMenuSwitchesTheLanguageAtOnce()
{
    SettingsFixture settings;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setConnectionStates(ConnectionState::Connected, ConnectionState::Connected);
    // Wording WindowLanguage makes the status follow the window's language; 37 of 100 shows as
    // 37%.
    window.showUpdateStatus(UpdateStatus{UpdateStatus::Stage::Transferring, UpdateStatus::Wording::WindowLanguage,
                                         37, 100});
    QCOMPARE(controlText(window, 1005), QStringLiteral("アップデート中...37%"));

    chooseFromBodyMenu(window, QStringLiteral("English"));
    // The menu choice becomes both the window's language and the stored setting, read back through
    // LanguageSetting.
    QCOMPARE(window.language(), QStringLiteral("en"));
    QCOMPARE(LanguageSetting::read(), QStringLiteral("en"));
    QCOMPARE(controlText(window, 1006), QStringLiteral("Update"));
    // A transferring status brings the keep-connected hint, now in English.
    QCOMPARE(controlText(window, 1008), QStringLiteral("Keep the device connected and powered until the update has ended."));
    QCOMPARE(controlText(window, 1005), QStringLiteral("Transferring...37%"));
    // The close button's accessible name follows the language too.
    QCOMPARE(accessibleName(window, QStringLiteral("1059")), QStringLiteral("Close"));

    chooseFromBodyMenu(window, QStringLiteral("日本語"));
    QCOMPARE(window.language(), QStringLiteral("ja"));
    QCOMPARE(LanguageSetting::read(), QStringLiteral("ja"));
    QCOMPARE(controlText(window, 1006), QStringLiteral("開始"));
    QCOMPARE(controlText(window, 1008), QStringLiteral("アップデートが終わるまで、機器の接続と電源を切らないでください。"));
    QCOMPARE(controlText(window, 1005), QStringLiteral("アップデート中...37%"));
}

void tst_MainWindow::aLanguageThatCannotBeSavedChangesNothing_data()
{
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<QString>("message");

    // %1 is the settings path; each message is in Japanese, the window's language when the box
    // opens.
    QTest::newRow("a folder") << "folder" << "%1 に言語を保存できませんでした。";
    QTest::newRow("random bytes") << "bytes"
                                  << "言語を保存できませんでした。%1 は設定ファイルとして読めないため、そのままにしてあります。";
    QTest::newRow("a link to a document")
        << "link" << "言語を保存できませんでした。%1 はシンボリックリンクです。リンク先のファイルは置き換えません。";
}

// Where the user's settings file should be there is something that must not
// be replaced: the box says why in the window's language, nothing is
// written and the window keeps its language.
void tst_MainWindow::aLanguageThatCannotBeSavedChangesNothing()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows keeps the choice in the registry, where nothing can stand in its way");
#else
    QFETCH(QString, inTheWay);
    QFETCH(QString, message);
    SettingsFixture settings;
    QTemporaryDir documents;
    // The path where the language would be written.
    const QString path = LanguageSetting::userLocation();
    const QString document = documents.filePath(QStringLiteral("letter.odt"));
    // Fourteen bytes that are no settings file, given with their length so that none of the
    // literal is cut off.
    const QByteArray bytes("PK\x03\x04\x14\0\0\0\x08\0\n\xff\xfe\x01", 14);
    if (inTheWay == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (inTheWay == QLatin1String("bytes")) {
        writeFile(path, bytes);
    } else {
        writeFile(document, bytes);
        // A symbolic link at the settings path, pointing to a document elsewhere.
        QVERIFY(QFile::link(document, path));
    }
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString shown;
    // Armed before the menu choice, which raises the box while the menu is being handled.
    checkNextModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown = box->text();
    });

    chooseFromBodyMenu(window, QStringLiteral("English"));

    // The box names the settings path.
    QCOMPARE(shown, message.arg(path));
    QCOMPARE(window.language(), QStringLiteral("ja"));
    QCOMPARE(controlText(window, 1006), QStringLiteral("開始"));
    // Nothing was replaced: the folder is still a folder and the link still a link.
    QCOMPARE(QFileInfo(path).isDir(), inTheWay == QLatin1String("folder"));
    QCOMPARE(QFileInfo(path).isSymLink(), inTheWay == QLatin1String("link"));
    // The bytes, read directly or through the link, are unchanged.
    if (inTheWay != QLatin1String("folder"))
        QCOMPARE(readFile(path), bytes);
#endif
}

// lumetra_eo.ts beside this test translates one text into Esperanto, a
// catalogue the program carries in this test alone. The body menu offers it
// beside the others, each in its own name, and the window switches to it and
// back; it keeps the English skin, and the next start speaks it.
void tst_MainWindow::aThirdLanguageIsChosenFromTheMenu()
{
    SettingsFixture settings;
    // The stored "1" starts the window in English.
    settings.writeUser(SettingsFixture::languageIni("1"));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setConnectionStates(ConnectionState::Connected, ConnectionState::Connected);
    // The English Update face, kept to compare with the face under Esperanto.
    const QImage englishUpdate = buttonImage(control(window, 1006), false);
    // The languages in menu order, each in its own name, the current one ticked.
    QCOMPARE(bodyMenuLanguages(window), (QStringList{"日本語", "English (ticked)", "Esperanto"}));

    chooseFromBodyMenu(window, QStringLiteral("Esperanto"));
    QCOMPARE(window.language(), QStringLiteral("eo"));
    // The one text the Esperanto catalogue translates; the Update button keeps its English text
    // and its English face.
    QCOMPARE(controlText(window, 1008), QStringLiteral("Vi povas ĝisdatigi la programon."));
    QCOMPARE(controlText(window, 1006), QStringLiteral("Update"));
    QCOMPARE(buttonImage(control(window, 1006), false), englishUpdate);
    QCOMPARE(bodyMenuLanguages(window), (QStringList{"日本語", "English", "Esperanto (ticked)"}));
    QCOMPARE(LanguageSetting::read(), QStringLiteral("eo"));
    {
        // A second window, built while the setting says eo, starts in Esperanto; its scope ends
        // before the menu is used again.
        const MainWindow restarted;
        QCOMPARE(restarted.language(), QStringLiteral("eo"));
        QCOMPARE(restarted.texts().hintReady, QStringLiteral("Vi povas ĝisdatigi la programon."));
    }

    chooseFromBodyMenu(window, QStringLiteral("English"));
    QCOMPARE(window.language(), QStringLiteral("en"));
    QCOMPARE(controlText(window, 1008), QStringLiteral("You can update the software."));
    QCOMPARE(LanguageSetting::read(), QStringLiteral("en"));

    // Going through Esperanto to Japanese ends with the Japanese texts and the Japanese entry
    // ticked.
    chooseFromBodyMenu(window, QStringLiteral("Esperanto"));
    chooseFromBodyMenu(window, QStringLiteral("日本語"));
    QCOMPARE(controlText(window, 1008), QStringLiteral("アップデートができます。"));
    QCOMPARE(bodyMenuLanguages(window), (QStringList{"日本語 (ticked)", "English", "Esperanto"}));
}

void tst_MainWindow::dialogsOpenCentredOnTheirWindow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("about box") << "about";
    QTest::newRow("message box") << "message";
    QTest::newRow("parameter window") << "params";
    QTest::newRow("graph window") << "graph";
    QTest::newRow("file dialog of the parameter window") << "select";
}

// Away from the screen's corner, each opens with its centre within the window
// that opened it, in a place the program sets.
void tst_MainWindow::dialogsOpenCentredOnTheirWindow()
{
    QFETCH(QString, opener);
    const auto window = startWindow();
    window->move(120, 90);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QWidget *asking = window.get();
    QRect askingPlace;
    QPoint centre;
    bool placedByTheProgram = false;
    // Takes the asking window's frame, the modal's frame centre and whether the program moved the
    // modal itself (WA_Moved), at the moment the modal appears.
    const auto measure = [&](QWidget *modal) {
        askingPlace = asking->frameGeometry();
        centre = modal->frameGeometry().center();
        placedByTheProgram = modal->testAttribute(Qt::WA_Moved);
    };
    // The file dialog is asked for by the parameter window, itself a modal: its button 1047 opens
    // the dialog, and the parameter window is closed afterwards.
    if (opener == QLatin1String("select")) {
        window->openParamWindow();
        asking = QApplication::activeModalWidget();
        QVERIFY(asking && asking != window.get());
        checkNextModal(measure);
        click(*asking, 1047);
        asking->close();
    } else {
        checkNextModal(measure);
        if (opener == QLatin1String("about"))
            click(*window, 1058);
        else if (opener == QLatin1String("message"))
            window->showMessage(QStringLiteral("Read File Error!"));
        else if (opener == QLatin1String("params"))
            click(*window, 1056);
        else
            window->openGraphWindow();
        // The centre stays the null point (0, 0) until measure has run.
        QTRY_VERIFY(!centre.isNull());
    }
    // A window manager keeps a place the program sets; one Qt only suggests
    // it may not (openbox).
    QVERIFY(placedByTheProgram);
    // The modal's centre must fall within the frame of the window that asked for it.
    QVERIFY2(askingPlace.contains(centre), qPrintable(QStringLiteral("centre %1,%2 outside %3,%4 %5x%6")
                                                          .arg(centre.x()).arg(centre.y())
                                                          .arg(askingPlace.x()).arg(askingPlace.y())
                                                          .arg(askingPlace.width()).arg(askingPlace.height())));
}

// lumetra --params FILE: the box names the file Read has just read and
// Overwrite would write.
void tst_MainWindow::paramsFileIsTheOneTheBoxNames()
{
    QTemporaryDir dir;
    // A file of 24 zero bytes to open.
    const QString file = writeFile(dir.filePath(QStringLiteral("car.esc")), QByteArray(24, '\0'));
    const auto window = startWindow();
    window->show();
    // Returns with the parameter window open as the active modal.
    window->openParamWindow(file);
    QWidget *params = QApplication::activeModalWidget();
    QVERIFY(params);
    // The line edit shows native separators; converted back, it names the file exactly.
    QCOMPARE(QDir::fromNativeSeparators(control<QLineEdit>(*params, 1046)->text()), file);
    params->close();
}

void tst_MainWindow::textsOfEachLanguage_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QStringList>("controlTexts");
    QTest::addColumn<QStringList>("fields");

    // An empty language writes no setting, the Japanese start, and "1" starts in English; each row
    // lists nine labels and six texts in the order the test builds them.
    QTest::newRow("Japanese")
        << QByteArray()
        << QStringList{QStringLiteral("機種選択"), QStringLiteral("プログラムカード"), QStringLiteral("拡張ユニット"),
                       QStringLiteral("接続状態"), QStringLiteral("ソフトウェアバージョン"),
                       QStringLiteral("アップデート状態"), QStringLiteral("USBアダプタ接続状態"),
                       QStringLiteral("本体接続状態"), QStringLiteral("開始")}
        << QStringList{QStringLiteral("本体にUSBケーブルまたはUSBアダプタを接続してください。"
                                      "数秒後、赤のシグナルが緑に変わります。"),
                       QStringLiteral("USBアダプタをパソコンに接続してください。"
                                      "正しく接続すると赤のランプが緑に変わります。"),
                       QStringLiteral("アップデートができます。"), QStringLiteral("終了"),
                       QStringLiteral("アップデート成功"), QStringLiteral("アップデート中...")};
    QTest::newRow("English")
        << QByteArray("1")
        << QStringList{QStringLiteral("Device selection"), QStringLiteral("Program Card"),
                       QStringLiteral("Expansion"), QStringLiteral("Connect State"),
                       QStringLiteral("Device Version"), QStringLiteral("Update"), QStringLiteral("USB CONNECT"),
                       QStringLiteral("DEVICE CONNECT"), QStringLiteral("Update")}
        << QStringList{QStringLiteral("Connect your USB adaptor to PC, Red signal change to Green."),
                       QStringLiteral("Connect your Device to USB adaptor, Red signal change to Green."),
                       QStringLiteral("You can update the software."), QStringLiteral("Finished"),
                       QStringLiteral("Successfull"), QStringLiteral("Transferring...")};
}

void tst_MainWindow::textsOfEachLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QStringList, controlTexts);
    QFETCH(QStringList, fields);

    const auto window = startWindow(language);
    // The labels of the device selection and the connection state, which the
    // skin shows, and the Update button's text.
    const MainTexts &texts = window->texts();
    // Eight labels from the window's texts, then the Update button's own text.
    const QStringList labels = {texts.deviceSelection, texts.programCard,   texts.expansion,
                                texts.connectState,    texts.deviceVersion, texts.updateState,
                                texts.usbConnect,      texts.deviceConnect, controlText(*window, 1006)};
    QCOMPARE(labels, controlTexts);
    const QStringList actual = {window->texts().hintNoAdaptor, window->texts().hintNoDevice, window->texts().hintReady,
                                window->texts().textFinished, window->texts().textSuccess, window->texts().textTransferring};
    QCOMPARE(actual, fields);
}

void tst_MainWindow::languageOfTheStoredNumber_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("language");
    // No value and "E" give Japanese, "1" and "7" give English; the Update button's text follows
    // the language.
    QTest::newRow("none") << QByteArray() << "ja";
    QTest::newRow("1") << QByteArray("1") << "en";
    QTest::newRow("7") << QByteArray("7") << "en";
    QTest::newRow("E") << QByteArray("E") << "ja";
}

void tst_MainWindow::languageOfTheStoredNumber()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, language);
    const auto window = startWindow(stored);
    QCOMPARE(window->language(), language);
    QCOMPARE(controlText(*window, 1006), language == "en" ? QStringLiteral("Update") : QStringLiteral("開始"));
}

void tst_MainWindow::japaneseTextsHaveAJapaneseFont()
{
    const auto window = startWindow();
    window->grab();
    const QWidget *hint = control(*window, 1008);
    // The hint's font must have a glyph for each of four Japanese characters, so a font without
    // Japanese glyphs fails here.
    const QFontMetrics metrics(hint->font());
    for (const QChar c : QStringLiteral("本アシ。"))
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));
}

void tst_MainWindow::buttonsShowPressedImageWhileHeld()
{
    const auto window = startWindow();
    // The Update, ESC Parameter, Version, Close and Minimise buttons.
    for (int id : {1006, 1056, 1058, 1059, 1060}) {
        QWidget *button = control(*window, id);
        const QImage normal = buttonImage(button, false);
        // The face fills the button exactly, and the pressed face differs from it.
        QCOMPARE(normal.size(), button->size());
        QVERIFY2(buttonImage(button, true) != normal, qPrintable(QString::number(id)));
    }
}

void tst_MainWindow::captionButtonsLookTheSameInBothLanguages()
{
    const auto japanese = startWindow();
    const auto english = startWindow("1");
    // Close and Minimise look the same in Japanese and English, up and down, while Update differs,
    // so the images do depend on the language.
    for (int id : {1059, 1060}) {
        for (bool down : {false, true})
            QCOMPARE(buttonImage(control(*japanese, id), down), buttonImage(control(*english, id), down));
    }
    QVERIFY(buttonImage(control(*japanese, 1006), false) != buttonImage(control(*english, 1006), false));
}

// Faces are drawn as they first show and then kept: those shown before the
// language changes must not outlive it.
void tst_MainWindow::buttonsDrawTheirFacesAgainInTheNewLanguage()
{
    SettingsFixture settings;
    MainWindow switched;
    // The Update, ESC Parameter and Version buttons.
    const QList<int> labelButtons{1006, 1056, 1058};
    // Both faces of each are drawn in Japanese before the switch.
    for (int id : labelButtons) {
        for (bool down : {false, true})
            buttonImage(control(switched, id), down);
    }
    switched.chooseLanguage(QStringLiteral("en"));
    // Built after the switch and inside the same fixture, this window provides the English faces
    // to compare with.
    const MainWindow english;
    for (int id : labelButtons) {
        for (bool down : {false, true})
            QCOMPARE(buttonImage(control(switched, id), down), buttonImage(control(english, id), down));
    }
}

void tst_MainWindow::aboutButtonOpensAboutBox()
{
    const auto window = startWindow();
    window->show();
    QString caption;
    checkNextModal([&](QWidget *modal) {
        // The version button opens the about box.
        QVERIFY(qobject_cast<AboutDialog *>(modal));
        caption = modal->windowTitle();
    });
    click(*window, 1058);
    // The title is compared as it stands, trailing space included.
    QCOMPARE(caption, QStringLiteral("About MERINDOR "));
    // The about box leaves the main window open.
    QVERIFY(window->isVisible());
}

void tst_MainWindow::bodyMenuOpensAboutBox()
{
    const auto window = startWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QString entry;
    QString caption;
    // Runs while the context menu is open: it records the first entry's text, arms the check of
    // the modal that entry opens, then triggers it.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        entry = menu->actions().value(0)->text();
        checkNextModal([&](QWidget *modal) { caption = modal->windowTitle(); });
        menu->actions().value(0)->trigger();
        menu->close();
    });
    const QPoint body(300, 250);
    QContextMenuEvent event(QContextMenuEvent::Mouse, body, window->mapToGlobal(body));
    QApplication::sendEvent(window.get(), &event);
    // The first entry's text, mnemonic and dots included.
    QCOMPARE(entry, QStringLiteral("关于 Lumetra(&A)..."));
    QCOMPARE(caption, QStringLiteral("About MERINDOR "));
}

void tst_MainWindow::closingEndsTheWindow_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<int>("tabs");
    // Escape with the focus on the first kind, Escape after one Tab has moved the focus to Update,
    // and the close button.
    QTest::newRow("Escape") << true << 0;
    QTest::newRow("Escape on the Update button") << true << 1;
    QTest::newRow("close button") << false << 0;
}

void tst_MainWindow::closingEndsTheWindow()
{
    QFETCH(bool, byEscape);
    QFETCH(int, tabs);
    const auto window = startWindow();
    QVERIFY(showActive(*window));
    for (int i = 0; i < tabs; ++i)
        press(Qt::Key_Tab);
    // MainWindow is a QDialog, and each way of closing must finish it exactly once.
    QSignalSpy finished(window.get(), &QDialog::finished);
    if (byEscape)
        press(Qt::Key_Escape);
    else
        click(*window, 1059);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!window->isVisible());
}

void tst_MainWindow::minimiseButtonMinimises()
{
    const auto window = startWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    click(*window, 1060);
    // Minimising goes through the window system, so the test waits for it.
    QTRY_VERIFY(window->isMinimized());
}

void tst_MainWindow::draggingTheBodyMovesTheWindow_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("moved");
    // Press points are in window coordinates: the body and the hint move the window by the drag of
    // 50, 30, while a press on the parameter button, whose rectangle runs from 11, 60 to 113, 84,
    // moves nothing.
    QTest::newRow("body") << QPoint(300, 250) << QPoint(50, 30);
    QTest::newRow("hint text") << QPoint(150, 470) << QPoint(50, 30);
    QTest::newRow("parameter button") << QPoint(60, 70) << QPoint(0, 0);
}

void tst_MainWindow::draggingTheBodyMovesTheWindow()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, moved);

    const auto window = startWindow();
    window->move(100, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QPoint start = window->pos();
    // The press goes to the child under the point, as a real mouse press would, or to the window
    // itself where there is none.
    QWidget *target = window->childAt(press) ? window->childAt(press) : window.get();
    const QPoint local = target->mapFrom(window.get(), press);
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    // Moved by 50, 30 with the button held, then released there.
    QTest::mouseMove(target, local + QPoint(50, 30));
    QTest::mouseRelease(target, Qt::LeftButton, {}, local + QPoint(50, 30));
    // The window moved by the whole drag, or not at all.
    QCOMPARE(window->pos() - start, moved);
}

void tst_MainWindow::controlsAreNamedInTheWindowsLanguage_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // Role, name and description of each control, found by object name, in Japanese (no stored
    // value) and in English ("1").
    const int radio = QAccessible::RadioButton;
    const int button = QAccessible::Button;
    QTest::newRow("ja program card") << QByteArray() << "1001" << radio << QStringLiteral("プログラムカード")
                                     << QStringLiteral("アップデートする機種としてプログラムカード（LMT-PC）を選びます");
    QTest::newRow("ja expansion unit") << QByteArray() << "1004" << radio << QStringLiteral("拡張ユニット")
                                       << QStringLiteral("アップデートする機種として拡張ユニット（LMT-EXU）を選びます");
    QTest::newRow("ja update") << QByteArray() << "1006" << button << QStringLiteral("アップデート開始")
                               << QStringLiteral("選んだ機種にアップデートファイルを送ります");
    QTest::newRow("ja parameters") << QByteArray() << "1056" << button << QStringLiteral("ESC パラメータ")
                                   << QStringLiteral("ESC パラメータの画面を開きます");
    QTest::newRow("ja version") << QByteArray() << "1058" << button << QStringLiteral("バージョン")
                                << QStringLiteral("プログラムのバージョン情報を表示します");
    QTest::newRow("ja close") << QByteArray() << "1059" << button << QStringLiteral("閉じる")
                              << QStringLiteral("Lumetraを終了します");
    QTest::newRow("ja minimise") << QByteArray() << "1060" << button << QStringLiteral("最小化")
                                 << QStringLiteral("ウィンドウを最小化します");

    QTest::newRow("en program card") << QByteArray("1") << "1001" << radio << "Program Card"
                                     << "Chooses the program card (LMT-PC) as the device to update";
    QTest::newRow("en expansion unit") << QByteArray("1") << "1004" << radio << "Expansion unit"
                                       << "Chooses the expansion unit (LMT-EXU) as the device to update";
    QTest::newRow("en update") << QByteArray("1") << "1006" << button << "Update"
                               << "Sends an update file to the chosen device";
    QTest::newRow("en parameters") << QByteArray("1") << "1056" << button << "ESC Parameter"
                                   << "Opens the Parameter View window";
    QTest::newRow("en version") << QByteArray("1") << "1058" << button << "Version" << "Shows the program's version";
    QTest::newRow("en close") << QByteArray("1") << "1059" << button << "Close" << "Closes Lumetra";
    QTest::newRow("en minimise") << QByteArray("1") << "1060" << button << "Minimise" << "Minimises the window";
}

void tst_MainWindow::controlsAreNamedInTheWindowsLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    const auto window = startWindow(language);
    window->show();
    QAccessibleInterface *iface = accessible(*window, control);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void tst_MainWindow::lampsAndLinesSayWhatTheyShow_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<int>("adaptor");
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("names"); // adaptor lamp, device lamp, 1007, 1005

    // An empty version or status gives the line's bare name; a text is appended after a colon, a
    // full-width one in Japanese.
    QTest::newRow("ja nothing") << QByteArray() << 0 << 0 << QString() << QString()
                                << QStringList{QStringLiteral("USBアダプタ：未接続"), QStringLiteral("本体：未接続"),
                                               QStringLiteral("ソフトウェアバージョン"),
                                               QStringLiteral("アップデート状態")};
    QTest::newRow("ja transferring")
        << QByteArray() << 2 << 2 << QStringLiteral(" 1. 2. A.07") << QStringLiteral("アップデート中...42%")
        << QStringList{QStringLiteral("USBアダプタ：接続済み"), QStringLiteral("本体：接続済み"),
                       QStringLiteral("ソフトウェアバージョン：1. 2. A.07"),
                       QStringLiteral("アップデート状態：アップデート中...42%")};
    QTest::newRow("en device silent") << QByteArray("1") << 2 << 1 << QString() << QString()
                                      << QStringList{"USB adapter: connected", "Device: not connected",
                                                     "Device Version", "Update status"};
    QTest::newRow("en updated") << QByteArray("1") << 2 << 2 << QStringLiteral(" 1. 2. A.07")
                                << QStringLiteral("Successfull")
                                << QStringList{"USB adapter: connected", "Device: connected",
                                               "Device Version: 1. 2. A.07", "Update status: Successfull"};
    QTest::newRow("en adaptor lost") << QByteArray("1") << 0 << 2 << QString() << QString()
                                     << QStringList{"USB adapter: not connected", "Device: connected",
                                                    "Device Version", "Update status"};
}

// The names change with what the lamps and lines show, not only at start.
void tst_MainWindow::lampsAndLinesSayWhatTheyShow()
{
    QFETCH(QByteArray, language);
    QFETCH(int, adaptor);
    QFETCH(int, device);
    QFETCH(QString, version);
    QFETCH(QString, status);
    QFETCH(QStringList, names);

    const auto window = startWindow(language);
    window->show();
    // Non-default states and texts are set first, so each name must follow the later change and
    // not the start-up values.
    window->setConnectionStates(ConnectionState::Connected, ConnectionState::Connected);
    window->setVersionText(QStringLiteral("9.99"));
    window->setStatusText(QStringLiteral("50%"));
    window->setConnectionStates(ConnectionState(adaptor), ConnectionState(device));
    window->setVersionText(version);
    window->setStatusText(status);

    const QStringList shown{QStringLiteral("adaptorLamp"), QStringLiteral("deviceLamp"), QStringLiteral("1007"),
                            QStringLiteral("1005")};
    for (int i = 0; i < shown.size(); ++i) {
        QAccessibleInterface *iface = accessible(*window, shown[i]);
        // Lamps and lines are static text to accessibility.
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), names[i]);
    }
    // The adaptor lamp's accessible rectangle is in screen coordinates and starts where the lamp
    // sits in the window.
    QCOMPARE(accessible(*window, QStringLiteral("adaptorLamp"))->rect().topLeft(),
             window->mapToGlobal(window->adaptorLampPlace().topLeft()));
}

void tst_MainWindow::keysChooseTheKindOnTheLink_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("kind");

    // From 1001, which has the focus at start: Space, Return and Enter choose it; Right, Down and
    // Left move to 1004, the other shown kind, and choose it; Tab then Backtab comes back to the
    // checked 1004.
    QTest::newRow("Space") << QList<int>{Qt::Key_Space} << "1001" << 2;
    QTest::newRow("Return") << QList<int>{Qt::Key_Return} << "1001" << 2;
    QTest::newRow("Enter") << QList<int>{Qt::Key_Enter} << "1001" << 2;
    QTest::newRow("Right") << QList<int>{Qt::Key_Right} << "1004" << 5;
    QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "1004" << 5;
    QTest::newRow("Left goes round") << QList<int>{Qt::Key_Left} << "1004" << 5;
    QTest::newRow("Right, Up") << QList<int>{Qt::Key_Right, Qt::Key_Up} << "1001" << 2;
    QTest::newRow("Right, Tab away and back, Left")
        << QList<int>{Qt::Key_Right, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left} << "1001" << 2;
}

// The kinds take the focus first; an arrow key moves to the other kind and
// chooses it, Space, Enter and Return choose the kind that has the focus.
void tst_MainWindow::keysChooseTheKindOnTheLink()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, focused);
    QFETCH(int, kind);

    LinkedWindow linked;
    QVERIFY(showActive(*linked.window));
    // The program card button takes the focus first.
    QCOMPARE(focusedControl(), QStringLiteral("1001"));
    for (int key : keys)
        press(key);

    QCOMPARE(focusedControl(), focused);
    QVERIFY(control<QRadioButton>(*linked.window, focused)->isChecked());
    QCOMPARE(linked.window->deviceKind(), kind);
    // The link uses the same kind as the window.
    QCOMPARE(linked.linkKind(), kind);
}

// Tab goes from the kinds to Update, ESC Parameter, Version, Minimise and
// Close, and back to the kind chosen; each shows where the focus is.
void tst_MainWindow::tabReachesTheKindsAndEveryButton()
{
    LinkedWindow linked;
    QVERIFY(showActive(*linked.window));
    // Chooses the expansion unit, then waits until the device lamp's name says it is connected.
    press(Qt::Key_Right);
    QTRY_COMPARE_WITH_TIMEOUT(accessibleName(*linked.window, QStringLiteral("deviceLamp")),
                              QStringLiteral("本体：接続済み"), 5000);

    QStringList reached;
    // Six Tabs: five buttons, then round again to the chosen kind, 1004.
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        reached << focusedControl();
        // Each image button reached shows its focus ring.
        if (auto *button = qobject_cast<ImageButton *>(QApplication::focusWidget()))
            QVERIFY2(button->showsFocusRing(), qPrintable(focusedControl()));
    }
    QCOMPARE(reached, (QStringList{"1006", "1056", "1058", "1060", "1059", "1004"}));
    // Shift+Tab from the kind goes back to Close, the last button in the chain.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("1059"));
    // Tabbing onto the kinds leaves the chosen kind unchanged.
    QCOMPARE(linked.linkKind(), 5);
}

void tst_MainWindow::spaceAndEnterPressTheFocusedButton_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome");

    // Tabs from 1001, the first focus: 1 reaches Update, 2 ESC Parameter, 3 Version, 4 Minimise
    // and 5 Close; an outcome is a modal's text or title, or "minimised" or "closed".
    QTest::newRow("Space on Update") << 1 << "1006" << int(Qt::Key_Space) << "USB Connection Error!";
    QTest::newRow("Return on ESC Parameter") << 2 << "1056" << int(Qt::Key_Return) << "Parameter View";
    QTest::newRow("Enter on Version") << 3 << "1058" << int(Qt::Key_Enter) << "About MERINDOR ";
    QTest::newRow("Return on Minimise") << 4 << "1060" << int(Qt::Key_Return) << "minimised";
    QTest::newRow("Space on Close") << 5 << "1059" << int(Qt::Key_Space) << "closed";
}

void tst_MainWindow::spaceAndEnterPressTheFocusedButton()
{
    QFETCH(int, tabs);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, outcome);

    LinkedWindow linked;
    QVERIFY(showActive(*linked.window));
    for (int i = 0; i < tabs; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focusedControl(), button);
    QSignalSpy finished(linked.window.get(), &QDialog::finished);
    // No file, so each modal is rejected once it has been noted.
    ModalAnswerer answerer{QString()};

    press(key);

    if (outcome == QLatin1String("minimised"))
        QTRY_VERIFY(linked.window->isMinimized());
    else if (outcome == QLatin1String("closed"))
        QCOMPARE(finished.size(), 1);
    else
        QTRY_COMPARE(answerer.m_seen, QStringList{outcome});
}

// The ring shows on the control that has the focus once the keyboard moved
// it there, and goes when the mouse is used.
void tst_MainWindow::focusRingShowsForTheKeyboardOnly()
{
    const auto window = startWindow();
    QVERIFY(showActive(*window));
    // The kind button's rectangle widened by 5 pixels on each side, where its ring would be drawn.
    const QRect kindArea = control(*window, 1001)->geometry().adjusted(-5, -5, 5, 5);
    // The focus starts on 1001, but no key has been pressed yet, so no ring is drawn.
    QCOMPARE(ringPixels(window->grab(kindArea).toImage()), 0);

    // Down then Up moves the focus away and back by keyboard, ending on 1001 with its ring; more
    // than 20 ring pixels count as a drawn ring.
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    QCOMPARE(focusedControl(), QStringLiteral("1001"));
    QVERIFY(ringPixels(window->grab(kindArea).toImage()) > 20);

    // Tab takes the ring to Update and off the kind button.
    press(Qt::Key_Tab);
    auto *update = control<ImageButton>(*window, 1006);
    QVERIFY(update->hasFocus());
    QCOMPARE(ringPixels(window->grab(kindArea).toImage()), 0);
    const QImage ringed = update->grab().toImage();
    // The pixels one in from the left and right edges at mid-height have the ring's colour, 255,
    // 204, 0.
    QCOMPARE(ringed.pixelColor(1, ringed.height() / 2), QColor(255, 204, 0));
    QCOMPARE(ringed.pixelColor(ringed.width() - 2, ringed.height() / 2), QColor(255, 204, 0));

    // A mouse click keeps the focus on Update but hides the ring.
    QTest::mouseClick(update, Qt::LeftButton);
    QVERIFY(update->hasFocus());
    QCOMPARE(ringPixels(update->grab().toImage()), 0);
}

// QTEST_MAIN builds a QApplication, which the window and its dialogs need as widgets.
QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
