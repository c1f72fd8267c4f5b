/*
 * Drives the parameter window through its buttons and lists and checks what it shows, what it asks
 * and what each file holds afterwards. ScriptedParamWindow replaces the file, printer and error
 * prompts with answers set by each test, and BoxAnswerer answers the message boxes the window
 * still opens, from inside their own event loops. A fresh temporary directory is made before every
 * test function and data row, so files from one case never reach the next. The PDF helpers read
 * back a printed file's page count, title, image size and the size at which each image is placed.
 * One test runs the command-line tool, through runCli, to check that its failed writes also leave
 * the old file.
 */
#include "windows/params/ParamWindow.h"
#include "windows/params/ParamBackground.h"
#include "core/params/PrintScale.h"
#include "support/CliProcess.h"
#include "support/LogFixture.h"
#include "support/Modals.h"
#include "support/TestFiles.h"
#include "support/WindowControls.h"

#include "core/app/Translations.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// Answers the window's questions from the test instead of a person.
class ScriptedParamWindow : public ParamWindow
{
public:
    using ParamWindow::ParamWindow;

    // Path returned by Select File; empty by default, which the window treats as a cancelled
    // dialog, as cancelledDialogsChangeNothing checks.
    QString m_selectAnswer;
    // Path returned by Save's dialog; empty acts as a cancelled dialog in the same way.
    QString m_saveAnswer;
    // Called with the window's printer so a test can set its output. By default it returns false,
    // as a cancelled print dialog would, and nothing is printed.
    std::function<bool(QPrinter &)> m_printerAnswer = [](QPrinter &) { return false; };
    // Each error text in the order shown, kept only while m_errorBoxes is false; tests that expect
    // no error check that this list is empty.
    QStringList m_errors;
    // The window's own message box instead of the list of errors.
    bool m_errorBoxes = false;
    // The window's own print dialog instead of m_printerAnswer.
    bool m_printDialog = false;

protected:
    // Overrides the file-open prompt so no native dialog blocks the test.
    QString chooseFileToSelect() override { return m_selectAnswer; }
    // Overrides the save prompt in the same way; the window then writes to this path.
    QString chooseFileToSave() override { return m_saveAnswer; }
    // Tests that need Qt's own dialog to run, such as the named pipe test, set m_printDialog; all
    // others answer from the lambda.
    bool choosePrinter(QPrinter &printer) override
    {
        return m_printDialog ? ParamWindow::choosePrinter(printer) : m_printerAnswer(printer);
    }
    // Real boxes are needed where a BoxAnswerer or onNextModal must see the text; otherwise the
    // texts are collected so no modal loop starts.
    void showError(const QString &text) override
    {
        if (m_errorBoxes)
            ParamWindow::showError(text);
        else
            m_errors << text;
    }
};

// The file the box names, with the separators the tests write.
QString fileBoxText(const QWidget &dialog)
{
    // The path is stored with native separators, so converting it back lets it compare equal to
    // path(), which always uses '/'.
    return QDir::fromNativeSeparators(control<QLineEdit>(dialog, "1046")->text());
}

// Who writes the file that fails to be written.
enum class Writer { WindowSave, WindowOverwrite, WindowPrint, ParamsSet, LogExport };

// Answers each message box the window opens, from the event loop that runs
// it, with the next of its answers (NoButton: Return, which presses the
// box's default button); once they run out, with Discard where the box offers
// it, else with its Escape button. Keeps each box's text.
class BoxAnswerer
{
public:
    // The answers are used first to last, one for each box. The answerer must be built before the
    // window opens: its timer has to be running already when a box's exec() starts its nested
    // loop.
    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        // Every 5 ms the timer checks for a modal box; the nested event loop of QMessageBox::exec
        // keeps the timer firing while the box waits.
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start();
    }

    // Text of every box answered, in order; tests compare it to the expected questions and
    // refusals.
    QStringList texts;
    // The default button of each box, as a standard button.
    QList<QMessageBox::StandardButton> defaults;
    // The texts of each box's buttons, in the order Save, Discard, Cancel,
    // Yes, No, OK.
    QList<QStringList> buttons;

private:
    // Runs on every timer tick and does nothing unless the active modal widget is a visible
    // message box, so the window itself and other dialogs are left alone.
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A box that is still closing after a click is skipped here; otherwise one box could be
        // recorded and answered twice.
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        // NoButton when the box has no default button; the firmware test expects No at the second
        // box.
        defaults << (box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton);
        // Only buttons the box really has are listed, so questionsSpeakTheWindowsLanguage can
        // compare the Japanese texts of Save, Discard and Cancel.
        QStringList shown;
        for (auto standard : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel, QMessageBox::Yes,
                              QMessageBox::No, QMessageBox::Ok}) {
            if (QAbstractButton *button = box->button(standard))
                shown << button->text();
        }
        buttons << shown;
        // Without a scripted answer the change is thrown away where possible, so a closing window
        // never writes; a box without Discard gets its Escape button.
        if (m_answers.isEmpty()) {
            QAbstractButton *button = box->button(QMessageBox::Discard);
            (button ? button : box->escapeButton())->click();
            return;
        }
        // The answers are consumed strictly in order, one per box, whatever the box asks.
        const QMessageBox::StandardButton next = m_answers.takeFirst();
        // Return presses the default button, so a test can check that the default choice is the
        // one taken, as in "changed, close, Save by default".
        if (next == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->button(next)->click();
    }

    // Remaining scripted answers, taken from the front.
    QList<QMessageBox::StandardButton> m_answers;
    // A member, so polling stops when the answerer goes out of scope at the end of the test.
    QTimer m_poll;
};

// A parameter file whose every byte is a choice: Full Brake 80%, N/F/B,
// 3.2V/Cell, FZ Adjust 5% and the rest at their lists' first choices.
QByteArray raceFile()
{
    // 24 bytes, one per list; tests that append bytes check that the window reads and writes only
    // these first 24.
    return QByteArray::fromHex("08 01 01 00 00 00 50 64 32 05 20 00 00 00 00 00 00 00 01 01 00 00 00 05");
}

// The start of a firmware file as its toolchain writes it.
QByteArray firmwareFile()
{
    // More than 24 bytes long, so after an Overwrite the bytes from position 24 on must still be
    // the firmware's own, as the firmware test checks with mid(24).
    return QByteArrayLiteral(":100000000C9434000C9446000C9446000C9446006A\n:00000001FF\n");
}

// Exact text of the question asked before unsaved changes would be lost; every test that expects
// it compares whole strings.
const QString kUnsavedQuestion =
    QStringLiteral("The parameters have changed since they were last read or saved.\n\nSave the changes?");
// Text of the refusal when a list shows no value, before any list names are appended.
const QString kChooseEveryValue = QStringLiteral("Read a file or choose every value first.");

// Empty: no Read; Unchanged: the file as read; Changed: read, then Full Brake set to 50%.
enum class Lists { Empty, Unchanged, Changed };
// The command a data row performs; Close uses QWidget::close, so the window's close handling runs.
enum class Act { Overwrite, Save, Read, SelectFile, Close };

#ifdef Q_OS_UNIX
// Runs body while no file may grow past maxBytes, as on a full disk. The
// signal that would end the test is ignored, so that the write fails.
void withFileSizeLimit(qint64 maxBytes, const std::function<void()> &body)
{
    // The old limit is read first so it can be put back; rlim_max is kept, so the soft limit can
    // be raised again.
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // Without ignoring SIGXFSZ, a write past the limit would end the whole test process; ignored,
    // the write fails with an error the code under test can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t(maxBytes);
    // The limit is set only around body, so files the test itself writes before and reads after
    // are not cut short.
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    body();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}
#endif

// Combo box by its object name, through control(); tests use it for every parameter list.
QComboBox *list(const QWidget &dialog, const char *name)
{
    return control<QComboBox>(dialog, name);
}

// The drawing of a PDF page, reduced to what the test needs: every image
// placed on it with its size in points, and the size of the image itself.
struct PdfPage
{
    // Number of page objects found in the file.
    int pages = 0;
    // Document title, decoded from the UTF-16 string the PDF stores.
    QString title;
    // Width and height of the first image object, in the image's own pixels.
    QSize imageSize;
    // Size in points of each image as drawn on the page, one entry per Do operator.
    QList<QSizeF> placedImages;
};

// qUncompress wants the zlib data preceded by a 4-byte big-endian size; here that size is only an
// estimate, 64 times the compressed size, e.g. 1 000 bytes of stream give 64 000.
QByteArray inflate(const QByteArray &deflated)
{
    // Four zero bytes that receive the size prefix.
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(deflated.size() * 64), sized.data());
    return qUncompress(sized + deflated);
}

// Follows the PDF content operators that set the drawing matrix and records where each image is
// drawn. Numbers collect as operands, and any other token is treated as an operator and clears
// them, names included.
QList<QSizeF> placedImages(const QByteArray &content)
{
    QList<QSizeF> placed;
    // The matrix stack starts with the identity; q pushes a copy of the top and Q pops it, but
    // never the last one, so an extra Q cannot empty the stack.
    QList<QTransform> stack{QTransform()};
    QList<double> operands;
    for (const QByteArray &token : content.simplified().split(' ')) {
        bool isNumber = false;
        const double value = token.toDouble(&isNumber);
        if (isNumber) {
            operands << value;
            continue;
        }
        if (token == "q") {
            stack << stack.last();
        } else if (token == "Q" && stack.size() > 1) {
            stack.removeLast();
        } else if (token == "cm" && operands.size() >= 6) {
            // cm takes the last six numbers; the new matrix is applied before the current one,
            // which matches PDF's order of concatenation and QTransform's row-vector convention.
            const auto m = operands.mid(operands.size() - 6);
            stack.last() = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * stack.last();
        } else if (token == "Do") {
            // An image fills the unit square in its own space, so the mapped square gives its size
            // on the page. E.g. after "562.44 0 0 440.16 20 30 cm" the square maps to 562.44 x
            // 440.16 points.
            placed << stack.last().mapRect(QRectF(0, 0, 1, 1)).size();
        }
        operands.clear();
    }
    return placed;
}

// Looks for markers and objects in the raw bytes rather than parsing the file; this is enough for
// the single-page files the window prints.
PdfPage readPdf(const QString &path)
{
    const QByteArray pdf = readFile(path);
    PdfPage page;
    // The newline right after "Page" keeps the "/Type /Pages" tree node from being counted.
    page.pages = pdf.count(QByteArrayLiteral("/Type /Page\n"));
    const QRegularExpression title(QStringLiteral("/Title \\(\\x{fe}\\x{ff}(.*?)\\)"),
                                   QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 maps each byte to one character, so the UTF-16 bytes of the title come through
    // unchanged.
    const auto titleMatch = title.match(QString::fromLatin1(pdf));
    if (titleMatch.hasMatch()) {
        // Back to bytes, then each pair forms one big-endian UTF-16 unit, e.g. 0x00 0x70 gives
        // 'p'.
        const QByteArray utf16 = titleMatch.captured(1).toLatin1();
        for (int i = 0; i + 1 < utf16.size(); i += 2)
            page.title += QChar(ushort((uchar(utf16[i]) << 8) | uchar(utf16[i + 1])));
    }
    // Only the first image dictionary is read; the print test expects exactly one image.
    const QRegularExpression image(QStringLiteral("/Subtype /Image\\s*/Width (\\d+)\\s*/Height (\\d+)"));
    const auto imageMatch = image.match(QString::fromLatin1(pdf));
    if (imageMatch.hasMatch())
        page.imageSize = QSize(imageMatch.captured(1).toInt(), imageMatch.captured(2).toInt());
    // Each "stream\n" starts a stream's data; the end marker "endstream\n" matches too and is
    // skipped by the check below.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end")
            continue;
        // The stream's dictionary is the text since the object header before it.
        const qsizetype object = pdf.lastIndexOf(" obj", at);
        const QByteArray dictionary = pdf.mid(object, at - object);
        // Only compressed streams that are not images can be page content holding the Do
        // operators.
        if (!dictionary.contains("/FlateDecode") || dictionary.contains("/Image"))
            continue;
        // Data starts right after the seven characters of "stream\n" and runs up to "endstream".
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        const QByteArray content = inflate(pdf.mid(begin, end - begin));
        // Content without a Do places no image and is left out, so placedImages counts drawn
        // images only.
        if (content.contains(" Do"))
            page.placedImages << placedImages(content);
    }
    return page;
}

} // namespace
// Registers the enums and the button list with the meta-type system so QTest::addColumn and QFETCH
// can carry them in data rows.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Lists)
Q_DECLARE_METATYPE(Act)
Q_DECLARE_METATYPE(QList<QMessageBox::StandardButton>)

class tst_ParamWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row.
    void init();

    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void windowIsCentredOnItsOwner();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void labelsAreWhiteOverThePicture();
    void reopeningStartsAfreshButKeepsTheFile();
    void theBoxNamesTheFileOverwriteWrites();
    void cancelledDialogsChangeNothing();
    void readAndOverwriteWithoutAFileReport();
    void readShowsTheFileAndOverwriteWritesItBack();
    void overwriteAfterReopeningWritesNothing();
    void nothingChosenIsDroppedOrWrittenUnasked_data();
    void nothingChosenIsDroppedOrWrittenUnasked();
    void aFirmwareFileIsNeitherReadNorOverwrittenUnasked();
    void changedValuesAreMarked();
    void questionsSpeakTheWindowsLanguage();
    void failedWritesLeaveTheOldFile_data();
    void failedWritesLeaveTheOldFile();
    void fileDialogsShowTheirFilters();
    void saveDialogTakesNoPatternForAName();
    void printScale_data();
    void printScale();
    void printPutsThePictureOnOnePage();
    void cancelledPrintPrintsNothing();
    void printDialogRefusesANamedPipe();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced in init, which deletes the previous directory and its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ParamWindow::init()
{
    // Each test gets an empty directory, so checks such as "no other file was made" hold.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Each row names a control by object name and gives its exact geometry inside the window.
void tst_ParamWindow::controlsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    // Object names are the control numbers; the row name says which control each one is.
    QTest::newRow("Drive Frequency list") << "1035" << QRect(180, 54, 121, 24);
    // A label reaches up to 4 pixels before its list.
    QTest::newRow("Drive Frequency label") << "label1035" << QRect(47, 56, 129, 26);
    QTest::newRow("Neutral Brake Frequency label") << "label1043" << QRect(35, 88, 141, 24);
    QTest::newRow("Turbo Timing list") << "1030" << QRect(180, 484, 121, 24);
    QTest::newRow("Full Brake list") << "1023" << QRect(578, 54, 120, 24);
    QTest::newRow("Operation Mode list") << "1019" << QRect(578, 154, 120, 24);
    QTest::newRow("Rev Limiter label") << "label1042" << QRect(492, 222, 82, 22);
    QTest::newRow("FZ Adjust list") << "1065" << QRect(578, 484, 120, 24);
    QTest::newRow("title") << "1062" << QRect(32, 14, 119, 22);
    QTest::newRow("Print") << "1063" << QRect(28, 522, 81, 32);
    QTest::newRow("file box") << "1046" << QRect(128, 524, 264, 28);
    QTest::newRow("Select File") << "1047" << QRect(394, 524, 94, 28);
    QTest::newRow("Read") << "1048" << QRect(494, 524, 70, 28);
    QTest::newRow("Overwrite") << "1050" << QRect(567, 524, 70, 28);
    QTest::newRow("Save") << "1049" << QRect(642, 524, 70, 28);
}

// Every control is checked in a window of exactly 750 x 587, so the expected places hold only at
// that size.
void tst_ParamWindow::controlsSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);

    ParamWindow dialog;
    whileOpen(dialog, [&] {
        // The window must have this fixed size for the geometries below to apply.
        QCOMPARE(dialog.size(), QSize(750, 587));
        const QWidget *widget = dialog.findChild<QWidget *>(name);
        QVERIFY(widget);
        // A control that is hidden would fail here even if its geometry matched.
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->geometry(), place);
    });
}

// The owner is placed so that a centred window still fits on the 800 x 600 offscreen screen
// without being pushed back.
void tst_ParamWindow::windowIsCentredOnItsOwner()
{
    // Within the offscreen screen of 800 x 600: a window is kept on its owner's screen.
    QWidget owner;
    owner.setGeometry(20, 10, 780, 590);
    ParamWindow dialog(&owner);
    whileOpen(dialog, [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter View"));
        // Frame centres are compared, so window decorations do not shift the result; up to 2
        // pixels of rounding are allowed either way.
        const QPoint offset = dialog.frameGeometry().center() - owner.frameGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        // Focus is checked only once the window is active, since before that no widget has focus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Keyboard focus starts in the Operation Mode list.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list(dialog, "1019")));
    });
}

// Translations::codeFor turns an index into a language; any index other than 0 is expected to give
// English, as 9 shows.
void tst_ParamWindow::textsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    // The order of texts matches the order the test reads the controls.
    QTest::addColumn<QStringList>("texts"); // 1062, 1047, 1048, 1050, 1049, 1063

    const QStringList japanese{"ESC パラメータ", "ファイル選択", "読込み", "上書き", "保存", "印刷"};
    const QStringList english{"ESC Parameter", "Select File", "Read", "Overwrite", "Save", "Print"};
    QTest::newRow("0 is Japanese") << 0 << japanese;
    QTest::newRow("1 is English") << 1 << english;
    QTest::newRow("9 is English") << 9 << english;
}

// Only the title and button texts follow the language; the list label and window title stay in
// English in both.
void tst_ParamWindow::textsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);

    // Set before the window is built, so the window takes its texts in that language.
    Translations::use(Translations::codeFor(language));
    ParamWindow dialog;
    whileOpen(dialog, [&] {
        QCOMPARE(control<QLabel>(dialog, "1062")->text(), texts[0]);
        QCOMPARE(control<QPushButton>(dialog, "1047")->text(), texts[1]);
        QCOMPARE(control<QPushButton>(dialog, "1048")->text(), texts[2]);
        QCOMPARE(control<QPushButton>(dialog, "1050")->text(), texts[3]);
        QCOMPARE(control<QPushButton>(dialog, "1049")->text(), texts[4]);
        QCOMPARE(control<QPushButton>(dialog, "1063")->text(), texts[5]);
        QCOMPARE(control<QLabel>(dialog, "label1045")->text(), QStringLiteral("Forward Speed"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter View"));
    });
}

// The labels and file box draw no background of their own, so the picture behind them must show
// unchanged.
void tst_ParamWindow::labelsAreWhiteOverThePicture()
{
    ParamWindow dialog;
    whileOpen(dialog, [&] {
        // Each label checked has white text and no filled background.
        for (const char *name : {"label1035", "label1065", "1062"}) {
            const QLabel *label = control<QLabel>(dialog, name);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            QVERIFY(!label->autoFillBackground());
        }
        const QLineEdit *box = control<QLineEdit>(dialog, "1046");
        // The file box is disabled; its disabled palette keeps white text and a fully transparent
        // base.
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::white));
        QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Base).alpha(), 0);

        // Three pixels, away from the controls, must match the picture rendered on its own, so no
        // widget paints over them.
        const QImage shown = dialog.grab().toImage();
        const QImage picture = ParamBackground::render().toImage();
        for (const QPoint &spot : {QPoint(5, 5), QPoint(400, 300), QPoint(740, 570)})
            QCOMPARE(shown.pixelColor(spot), picture.pixelColor(spot));
    });
}

// Lists, their selections and the file box start afresh on each opening;
// the current file does not, and choosing entries alone writes nothing.
void tst_ParamWindow::reopeningStartsAfreshButKeepsTheFile()
{
    // Only the first byte is set; the final check shows it comes back as "16 kHz" in the Drive
    // Frequency list.
    QByteArray stored(24, '\0');
    stored[0] = char(16);
    writeFile(path("p.esc"), stored);

    ScriptedParamWindow dialog;
    dialog.m_selectAnswer = path("p.esc");
    // One Discard answers the unsaved-changes question that closing asks after the lists were
    // changed.
    const BoxAnswerer discard({QMessageBox::Discard});
    whileOpen(dialog, [&] {
        // Select File only makes the file current; nothing is read or written.
        click(dialog, "1047");
        list(dialog, "1035")->setCurrentIndex(3);
        list(dialog, "1019")->setCurrentIndex(2);
    });
    QCOMPARE(discard.texts, QStringList{kUnsavedQuestion});
    // Discarding the change leaves the stored bytes exactly as written.
    QCOMPARE(readFile(path("p.esc")), stored);

    whileOpen(dialog, [&] {
        for (const QComboBox *box : dialog.findChildren<QComboBox *>())
            QCOMPARE(box->currentIndex(), -1);
        // The list's 181 choices are all present again after reopening, the last being 100000.
        QCOMPARE(list(dialog, "1036")->count(), 181);
        QCOMPARE(list(dialog, "1036")->itemText(180), QStringLiteral("100000"));
        // The current file survives closing and reopening.
        QCOMPARE(fileBoxText(dialog), path("p.esc"));
        QVERIFY(!control<QLineEdit>(dialog, "1046")->isEnabled());
        // Reading the kept file fills the lists again.
        click(dialog, "1048");
        QCOMPARE(list(dialog, "1035")->currentText(), QStringLiteral("16 kHz"));
    });
    QVERIFY(dialog.m_errors.isEmpty());
}

// Overwrite writes the file the box names: the one chosen, then the one saved.
void tst_ParamWindow::theBoxNamesTheFileOverwriteWrites()
{
    // 48 bytes: the 24 parameters and 24 more that Save must not copy.
    const QByteArray chosen = raceFile() + QByteArray(24, '\x05');
    writeFile(path("chosen.esc"), chosen);
    ScriptedParamWindow dialog;
    dialog.m_selectAnswer = path("chosen.esc");
    dialog.m_saveAnswer = path("saved.esc");
    whileOpen(dialog, [&] {
        click(dialog, "1047");
        // Select File updates both the box and currentFile, but does not read.
        QCOMPARE(fileBoxText(dialog), path("chosen.esc"));
        QCOMPARE(dialog.currentFile(), path("chosen.esc"));
        click(dialog, "1048");

        // Save writes only the 24 parameter bytes to the new file and makes it current.
        click(dialog, "1049");
        QCOMPARE(dialog.currentFile(), path("saved.esc"));
        QCOMPARE(fileBoxText(dialog), path("saved.esc"));
        QCOMPARE(readFile(path("saved.esc")), raceFile());

        // After Save, Overwrite must go to the saved file; the file chosen earlier must keep all
        // 48 bytes.
        list(dialog, "1023")->setCurrentText(QStringLiteral("50%"));
        click(dialog, "1050");
    });
    QByteArray expected = raceFile();
    // The change to 50% appears as the value 50 in byte 6, which the test sets in the expected
    // bytes.
    expected[6] = char(50);
    QCOMPARE(readFile(path("saved.esc")).toHex(' '), expected.toHex(' '));
    QCOMPARE(readFile(path("chosen.esc")), chosen);
    QVERIFY(dialog.m_errors.isEmpty());
}

// With both answers empty, Select File and Save act as cancelled dialogs: the current file stays
// and no file is created.
void tst_ParamWindow::cancelledDialogsChangeNothing()
{
    ScriptedParamWindow dialog;
    dialog.setCurrentFile(path("kept.esc"));
    whileOpen(dialog, [&] {
        click(dialog, "1047");
        click(dialog, "1049");
        QCOMPARE(fileBoxText(dialog), path("kept.esc"));
    });
    QCOMPARE(dialog.currentFile(), path("kept.esc"));
    // Nothing at all is written into the temporary directory.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

// No current file is set, so Read and Overwrite each report an error; the answerer is there in
// case closing asks a question.
void tst_ParamWindow::readAndOverwriteWithoutAFileReport()
{
    ScriptedParamWindow dialog;
    const BoxAnswerer discard;
    whileOpen(dialog, [&] {
        list(dialog, "1035")->setCurrentIndex(4);
        click(dialog, "1048");
        click(dialog, "1050");
        // A failed Read leaves the chosen value in place.
        QCOMPARE(list(dialog, "1035")->currentIndex(), 4);
    });
    QCOMPARE(dialog.m_errors, (QStringList{"Read File Error!", "Read File Error!"}));
}

void tst_ParamWindow::readShowsTheFileAndOverwriteWritesItBack()
{
    // Bytes after the first 24 are 0x7f, so the test can check they survive Overwrite.
    QByteArray stored = raceFile() + QByteArray(24, '\x7f');
    // A value between two choices is shown as the lower one, 32%, and written back as 32 by
    // Overwrite.
    stored[4] = char(33);  // Neutral Brake, between 32% and 34%
    stored[9] = char(4);   // Operation Mode N/F/B/R
    stored[10] = char(30); // Cut Off Voltage 3.0V/Cell
    writeFile(path("p.esc"), stored);

    ScriptedParamWindow dialog;
    dialog.setCurrentFile(path("p.esc"));
    whileOpen(dialog, [&] {
        click(dialog, "1048");
        QCOMPARE(list(dialog, "1020")->currentText(), QStringLiteral("32%"));
        QCOMPARE(list(dialog, "1019")->currentText(), QStringLiteral("N/F/B/R"));
        QCOMPARE(list(dialog, "1021")->currentText(), QStringLiteral("3.0V/Cell"));
        QCOMPARE(list(dialog, "1035")->currentText(), QStringLiteral("8 kHz"));
        click(dialog, "1050");
    });
    // Only the in-between byte differs after Overwrite; every other byte, the trailing 24
    // included, is kept.
    QByteArray expected = stored;
    expected[4] = char(32);
    QCOMPARE(readFile(path("p.esc")), expected);
    QVERIFY(dialog.m_errors.isEmpty());
}

// The lists start afresh on reopening while the file stays current: nothing
// is written from lists that show no value, so the file keeps its bytes.
void tst_ParamWindow::overwriteAfterReopeningWritesNothing()
{
    // Reading and closing without changes asks nothing; reopening then shows empty lists while the
    // file stays current.
    writeFile(path("race2.esc"), raceFile());
    ScriptedParamWindow dialog;
    // Real boxes here, so the two refusals are answered by the answerer with Ok.
    dialog.m_errorBoxes = true;
    dialog.m_selectAnswer = path("race2.esc");
    dialog.m_saveAnswer = path("saved.esc");
    whileOpen(dialog, [&] {
        click(dialog, "1047");
        click(dialog, "1048");
        QCOMPARE(list(dialog, "1023")->currentText(), QStringLiteral("80%"));
    });

    const BoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Ok});
    whileOpen(dialog, [&] {
        QCOMPARE(fileBoxText(dialog), path("race2.esc"));
        QCOMPARE(list(dialog, "1023")->currentIndex(), -1);
        click(dialog, "1050");
        click(dialog, "1049");
    });
    // Overwrite and Save each refuse with the same text, and neither writes: the file keeps its
    // bytes and no saved file appears.
    QCOMPARE(answerer.texts, QStringList(2, kChooseEveryValue));
    QCOMPARE(readFile(path("race2.esc")).toHex(' '), raceFile().toHex(' '));
    QVERIFY(!QFileInfo::exists(path("saved.esc")));
}

void tst_ParamWindow::nothingChosenIsDroppedOrWrittenUnasked_data()
{
    QTest::addColumn<Lists>("lists");
    QTest::addColumn<Act>("act");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QByteArray>("raceAfter");
    // Expected content of the Save dialog's file; an empty value means that file must not exist
    // afterwards.
    QTest::addColumn<QByteArray>("savedAfter"); // empty: no file saved
    QTest::addColumn<bool>("open");
    // Full Brake's shown text after the act, checked only while the window is still open.
    QTest::addColumn<QString>("fullBrake"); // shown after, if open
    // Whether the window still reports unsaved changes after the act.
    QTest::addColumn<bool>("unsaved");

    using B = QMessageBox::StandardButton;
    const QByteArray race = raceFile();
    QByteArray changed = raceFile();
    // The 50% choice appears as the value 50 in byte 6.
    changed[6] = char(50);
    const QStringList none;
    const QStringList refused{kChooseEveryValue};
    const QStringList asked{kUnsavedQuestion};
    const QList<B> noAnswers;

    // With nothing read, Overwrite and Save are refused and race.esc stays as it was.
    QTest::newRow("empty, Overwrite") << Lists::Empty << Act::Overwrite << QList<B>{B::Ok} << refused << race << QByteArray() << true << "" << false;
    QTest::newRow("empty, Save") << Lists::Empty << Act::Save << QList<B>{B::Ok} << refused << race << QByteArray() << true << "" << false;
    // Read with empty lists asks nothing and fills the lists from race.esc.
    QTest::newRow("empty, Read") << Lists::Empty << Act::Read << noAnswers << none << race << QByteArray() << true << "80%" << false;
    QTest::newRow("empty, close") << Lists::Empty << Act::Close << noAnswers << none << race << QByteArray() << false << "" << false;
    QTest::newRow("unchanged, Overwrite") << Lists::Unchanged << Act::Overwrite << noAnswers << none << race << QByteArray() << true << "80%" << false;
    // Save with unchanged lists writes the read values to saved.esc without asking.
    QTest::newRow("unchanged, Save") << Lists::Unchanged << Act::Save << noAnswers << none << race << race << true << "80%" << false;
    QTest::newRow("unchanged, Read") << Lists::Unchanged << Act::Read << noAnswers << none << race << QByteArray() << true << "80%" << false;
    QTest::newRow("unchanged, Select File") << Lists::Unchanged << Act::SelectFile << noAnswers << none << race << QByteArray() << true << "80%" << false;
    QTest::newRow("unchanged, close") << Lists::Unchanged << Act::Close << noAnswers << none << race << QByteArray() << false << "" << false;
    // Overwrite writes the change into race.esc, the current file.
    QTest::newRow("changed, Overwrite") << Lists::Changed << Act::Overwrite << noAnswers << none << changed << QByteArray() << true << "50%" << false;
    QTest::newRow("changed, Save") << Lists::Changed << Act::Save << noAnswers << none << race << changed << true << "50%" << false;
    QTest::newRow("changed, Read, Cancel") << Lists::Changed << Act::Read << QList<B>{B::Cancel} << asked << race << QByteArray() << true << "50%" << true;
    QTest::newRow("changed, Read, Discard") << Lists::Changed << Act::Read << QList<B>{B::Discard} << asked << race << QByteArray() << true << "80%" << false;
    // Answering Save saves through the Save dialog to saved.esc; race.esc is never written, and
    // Read then loads race.esc again.
    QTest::newRow("changed, Read, Save") << Lists::Changed << Act::Read << QList<B>{B::Save} << asked << race << changed << true << "80%" << false;
    // Select File with Cancel keeps the change and does not switch files.
    QTest::newRow("changed, Select File, Cancel") << Lists::Changed << Act::SelectFile << QList<B>{B::Cancel} << asked << race << QByteArray() << true << "50%" << true;
    QTest::newRow("changed, Select File, Discard") << Lists::Changed << Act::SelectFile << QList<B>{B::Discard} << asked << race << QByteArray() << true << "80%" << false;
    QTest::newRow("changed, close, Cancel") << Lists::Changed << Act::Close << QList<B>{B::Cancel} << asked << race << QByteArray() << true << "50%" << true;
    QTest::newRow("changed, close, Discard") << Lists::Changed << Act::Close << QList<B>{B::Discard} << asked << race << QByteArray() << false << "" << false;
    // Return presses the question's default button, which must be Save, so the change reaches
    // saved.esc and the window closes.
    QTest::newRow("changed, close, Save by default") << Lists::Changed << Act::Close << QList<B>{B::NoButton} << asked << race << changed << false << "" << false;
}

// Each command with lists that show nothing, the file as read, or a change:
// what is asked or refused, and what each file holds afterwards.
void tst_ParamWindow::nothingChosenIsDroppedOrWrittenUnasked()
{
    QFETCH(Lists, lists);
    QFETCH(Act, act);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QByteArray, raceAfter);
    QFETCH(QByteArray, savedAfter);
    QFETCH(bool, open);
    QFETCH(QString, fullBrake);
    QFETCH(bool, unsaved);

    writeFile(path("race.esc"), raceFile());
    writeFile(path("other.esc"), raceFile());
    // race.esc is current, Select File picks other.esc and Save writes saved.esc, so each path
    // shows which command wrote.
    ScriptedParamWindow dialog;
    dialog.m_errorBoxes = true;
    dialog.setCurrentFile(path("race.esc"));
    dialog.m_selectAnswer = path("other.esc");
    dialog.m_saveAnswer = path("saved.esc");
    const BoxAnswerer answerer(answers);
    QStringList asked;
    bool stillOpen = false;
    // Texts and visibility are read inside whileOpen, while the window may still be open; the file
    // checks run after it ends.
    whileOpen(dialog, [&] {
        if (lists != Lists::Empty)
            click(dialog, "1048");
        if (lists == Lists::Changed)
            list(dialog, "1023")->setCurrentText(QStringLiteral("50%"));
        // Reading alone never counts as a change; only the 50% choice does.
        QCOMPARE(dialog.hasUnsavedChanges(), lists == Lists::Changed);
        switch (act) {
        case Act::Overwrite: click(dialog, "1050"); break;
        case Act::Save: click(dialog, "1049"); break;
        case Act::Read: click(dialog, "1048"); break;
        case Act::SelectFile: click(dialog, "1047"); break;
        case Act::Close: dialog.close(); break;
        }
        asked = answerer.texts;
        stillOpen = dialog.isVisible();
        if (stillOpen) {
            QCOMPARE(list(dialog, "1023")->currentText(), fullBrake);
            QCOMPARE(dialog.hasUnsavedChanges(), unsaved);
        }
    });
    QCOMPARE(asked, boxes);
    QCOMPARE(stillOpen, open);
    QCOMPARE(readFile(path("race.esc")).toHex(' '), raceAfter.toHex(' '));
    // other.esc is never written in any row, even when Select File makes it current.
    QCOMPARE(readFile(path("other.esc")).toHex(' '), raceFile().toHex(' '));
    QCOMPARE(QFileInfo::exists(path("saved.esc")), !savedAfter.isEmpty());
    if (!savedAfter.isEmpty())
        QCOMPARE(readFile(path("saved.esc")).toHex(' '), savedAfter.toHex(' '));
}

// A firmware file chosen by mistake: Read says what it is and shows none of
// its bytes; Overwrite asks in the same words, and Return keeps the file.
void tst_ParamWindow::aFirmwareFileIsNeitherReadNorOverwrittenUnasked()
{
    writeFile(path("race.esc"), raceFile());
    writeFile(path("esc.hex"), firmwareFile());
    // The message names the file and its first byte, which is not a Drive Frequency choice.
    const QString notParameters =
        QStringLiteral("%1 is not a parameter file: byte 0 (0x3A) is no choice of \"Drive Frequency\".").arg(path("esc.hex"));

    ScriptedParamWindow dialog;
    dialog.m_errorBoxes = true;
    // Ok closes the read error, Return keeps the firmware at the first Overwrite question, and Yes
    // accepts the second.
    const BoxAnswerer answerer({QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Yes});
    QList<QMessageBox::StandardButton> defaults;
    whileOpen(dialog, [&] {
        dialog.setCurrentFile(path("esc.hex"));
        // A failed Read leaves every list empty, so none of the firmware's bytes is shown.
        click(dialog, "1048");
        for (const QComboBox *box : dialog.findChildren<QComboBox *>())
            QCOMPARE(box->currentIndex(), -1);

        // race.esc is read first so the lists hold values, then the firmware file is made current
        // without reading it.
        dialog.setCurrentFile(path("race.esc"));
        click(dialog, "1048");
        dialog.setCurrentFile(path("esc.hex"));
        click(dialog, "1050");
        // Return pressed the question's default button, No, so the firmware file is unchanged.
        QCOMPARE(readFile(path("esc.hex")), firmwareFile());
        click(dialog, "1050");
        // Defaults are copied inside whileOpen, after both questions were answered.
        defaults = answerer.defaults;
    });
    QCOMPARE(answerer.texts,
             (QStringList{notParameters + "\n\nNothing was read from it.",
                          notParameters + "\n\nWrite the parameters over its first 24 bytes anyway?",
                          notParameters + "\n\nWrite the parameters over its first 24 bytes anyway?"}));
    // The Overwrite question defaults to No.
    QCOMPARE(defaults.value(1), QMessageBox::No);
    // Yes writes only the first 24 bytes; the rest of the firmware file is kept.
    QCOMPARE(readFile(path("esc.hex")).toHex(' '), (raceFile() + firmwareFile().mid(24)).toHex(' '));
}

// A mark beside each list whose choice differs from the file last read or
// saved, told to assistive technology too; the caption says there are
// unsaved changes. Choosing the old value again, or Overwrite, clears both.
void tst_ParamWindow::changedValuesAreMarked()
{
    writeFile(path("race.esc"), raceFile());
    ScriptedParamWindow dialog;
    dialog.setCurrentFile(path("race.esc"));
    // Names of the visible marks; a hidden mark means its list is unchanged.
    const auto marked = [&] {
        QStringList names;
        for (const QLabel *mark : dialog.findChildren<QLabel *>(QRegularExpression("^changed")))
            if (mark->isVisible())
                names << mark->objectName();
        return names;
    };
    whileOpen(dialog, [&] {
        click(dialog, "1048");
        QCOMPARE(marked(), QStringList());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter View"));

        list(dialog, "1023")->setCurrentText(QStringLiteral("50%"));
        list(dialog, "1019")->setCurrentText(QStringLiteral("R/F/R"));
        // Marks are listed in the order findChildren returns them, and only the two changed lists
        // have one.
        QCOMPARE(marked(), (QStringList{"changed1023", "changed1019"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter View (unsaved changes)"));
        QCOMPARE(list(dialog, "1023")->accessibleDescription(), QStringLiteral("Changed since the last Read or Save"));
        // An unchanged list has no accessible description.
        QCOMPARE(list(dialog, "1035")->accessibleDescription(), QString());
        const QLabel *mark = control<QLabel>(dialog, "changed1023");
        QCOMPARE(mark->accessibleName(), QStringLiteral("Changed"));
        const QRect listPlace = list(dialog, "1023")->geometry();
        // The mark sits 3 pixels after the list's right edge, 12 wide, at the list's height. For
        // Full Brake at (578, 54, 120, 24), right() is 697, so the mark is at (700, 54, 12, 24).
        QCOMPARE(mark->geometry(), QRect(listPlace.right() + 3, listPlace.top(), 12, listPlace.height()));

        // Choosing the read value again clears that list's mark, and only that one.
        list(dialog, "1019")->setCurrentText(QStringLiteral("N/F/B"));
        QCOMPARE(marked(), QStringList{"changed1023"});
        // Overwrite makes the written values the new reference, so no mark stays.
        click(dialog, "1050");
        QCOMPARE(marked(), QStringList());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter View"));
        QCOMPARE(list(dialog, "1023")->accessibleDescription(), QString());
    });
    QVERIFY(dialog.m_errors.isEmpty());
}

// The question, its buttons (Qt's own, from Qt's catalogue) and the caption
// in Japanese.
void tst_ParamWindow::questionsSpeakTheWindowsLanguage()
{
    // The guard restores English even if a check fails, so later tests start in English.
    Translations::use(Translations::kJapanese);
    const auto english = qScopeGuard([] { Translations::use(Translations::kEnglish); });
    writeFile(path("race.esc"), raceFile());
    ScriptedParamWindow dialog;
    dialog.m_errorBoxes = true;
    dialog.setCurrentFile(path("race.esc"));
    // Cancel answers the question that Select File asks; Ok closes the refusal that Overwrite
    // shows.
    const BoxAnswerer answerer({QMessageBox::Cancel, QMessageBox::Ok});
    whileOpen(dialog, [&] {
        click(dialog, "1048");
        list(dialog, "1023")->setCurrentText(QStringLiteral("50%"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter View (未保存の変更あり)"));
        QCOMPARE(list(dialog, "1023")->accessibleDescription(), QStringLiteral("前回の読込みまたは保存の後に変更されています"));
        // Cancelled, Select File keeps the lists, so Drive Frequency can then be emptied.
        click(dialog, "1047");
        // One list without a value makes Overwrite refuse and name the list, in English, after the
        // translated text.
        list(dialog, "1035")->setCurrentIndex(-1);
        click(dialog, "1050");
    });
    QCOMPARE(answerer.texts.value(0), QStringLiteral("前回の読込みまたは保存の後にパラメータが変更されています。\n\n変更を保存しますか？"));
    // Buttons are read in the order Save, Discard, Cancel; this question has only those three.
    QCOMPARE(answerer.buttons.value(0), (QStringList{"保存", "変更を破棄", "キャンセル"}));
    QCOMPARE(answerer.texts.value(1), QStringLiteral("先にファイルを読み込むか、すべての値を選んでください。\n\n値が選ばれていない項目: Drive Frequency"));
}

void tst_ParamWindow::failedWritesLeaveTheOldFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("name");
    // True: the target is made as a named pipe; false: a regular file holding old.
    QTest::addColumn<bool>("namedPipe");  // else a file that holds old
    QTest::addColumn<QByteArray>("old");
    // The 10-byte limit is below anything the writers produce, so each write fails part-way;
    // kNoLimit leaves the pipe cases unrestricted.
    QTest::addColumn<qint64>("maxFileBytes");
    QTest::addColumn<QString>("message");  // %1: the file's path

    // 48 bytes, with trailing bytes that must survive a failed write as well.
    const QByteArray parameters = raceFile() + QByteArray(24, '\x7e');
    const QString tooLarge = QStringLiteral("Write File Error!\n\nNothing was written to %1\nFile too large");
    // Save and Overwrite both report the same text, naming the file and the system's reason.
    QTest::newRow("window, Save") << Writer::WindowSave << "car.esc" << false << parameters << qint64(10) << tooLarge;
    QTest::newRow("window, Overwrite") << Writer::WindowOverwrite << "car.esc" << false << parameters << qint64(10)
                                       << tooLarge;
    const QString notPrinted =
        QStringLiteral("The picture could not be printed to %1; any file of that name is left as it was.\n");
    QTest::newRow("window, Print to File") << Writer::WindowPrint << "car.pdf" << false << QByteArray("%PDF-1.4 old")
                                           << qint64(10) << notPrinted + "File too large";
    QTest::newRow("window, Print to File into a named pipe")
        << Writer::WindowPrint << "pipe.pdf" << true << QByteArray() << CliProcess::kNoLimit
        << notPrinted + "It is a named pipe (FIFO), not a regular file";
    // The command-line tool prefixes its own name and ends with a newline.
    QTest::newRow("params set") << Writer::ParamsSet << "car.esc" << false << parameters << qint64(10)
                                << "lumetra-cli params: " + tooLarge + "\n";
    QTest::newRow("log export -o") << Writer::LogExport << "run.csv" << false << QByteArray("time_s,throttle\n")
                                   << qint64(100) << QStringLiteral("lumetra-cli log: cannot write '%1': File too large\n");
    QTest::newRow("log export -o into a named pipe")
        << Writer::LogExport << "pipe.csv" << true << QByteArray() << CliProcess::kNoLimit
        << QStringLiteral("lumetra-cli log: cannot write '%1': it is a named pipe (FIFO), not a regular file\n");
}

// A write that fails half-way (here at a file-size limit, as on a full disk)
// is reported with the file and the reason, and the file is left exactly as
// it was, with nothing left beside it. A named pipe is never written into
// nor replaced.
void tst_ParamWindow::failedWritesLeaveTheOldFile()
{
#ifdef Q_OS_UNIX
    QFETCH(Writer, writer);
    QFETCH(QString, name);
    QFETCH(bool, namedPipe);
    QFETCH(QByteArray, old);
    QFETCH(qint64, maxFileBytes);
    QFETCH(QString, message);

    // The target is made before the list of entries is taken, so it counts as already there.
    const QString target = path(name);
    if (namedPipe)
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else
        writeFile(target, old);
    // The log exists only for the log export case, but it is written in every row, so each row's
    // "before" list is taken the same way.
    const QString log = LogFixture(2, 3).writeTo(m_dir->path(), "run.log");
    // Hidden and system entries are included, so a temporary file left beside the target would
    // show up in the comparison.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    QString said;
    int exitCode = 0;
    const bool window = writer == Writer::WindowSave || writer == Writer::WindowOverwrite || writer == Writer::WindowPrint;
    if (window) {
        ScriptedParamWindow dialog;
        dialog.m_errorBoxes = true;
        dialog.m_saveAnswer = target;
        // Print to File writes the PDF straight to the target.
        dialog.m_printerAnswer = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            return true;
        };
        // Print needs no parameter file, so none is made current for it.
        dialog.setCurrentFile(writer == Writer::WindowPrint ? QString() : target);
        whileOpen(dialog, [&] {
            if (writer != Writer::WindowPrint)
                click(dialog, "1048");
            // The error box is answered by this handler, which records its text.
            onNextModal<QMessageBox>([&](QMessageBox *box) {
                said = box->text();
                box->accept();
            });
            const char *button = writer == Writer::WindowSave ? "1049" : writer == Writer::WindowOverwrite ? "1050" : "1063";
            // Only the button's click runs under the limit.
            withFileSizeLimit(maxFileBytes, [&] { click(dialog, button); });
        });
    } else {
        const QStringList arguments = writer == Writer::ParamsSet
                                          ? QStringList{"params", "set", target, "Drive Frequency=16 kHz"}
                                          : QStringList{"log", "export", log, "-o", target};
        // The tool is run under the same file-size limit, through the CLI helper.
        const CliRun run = runCli(arguments, CliProcess::User::Tester, maxFileBytes);
        said = QString::fromUtf8(run.err);
        exitCode = run.exitCode;
    }

    QCOMPARE(said, message.arg(target));
    // The window carries on after the error; the tool exits with 1.
    QCOMPARE(exitCode, window ? 0 : 1);
    // No entry was added or removed, such as a temporary copy left beside the target.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    struct stat status{};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
    // A named pipe stays a pipe and a regular file stays regular, so neither was replaced.
    QCOMPARE(S_ISFIFO(status.st_mode), namedPipe);
    if (!namedPipe)
        QCOMPARE(readFile(target).toHex(' '), old.toHex(' '));
#else
    QSKIP("needs a file-size limit to make the write fail");
#endif
}

// Select File and Save open their dialogs as the window shows them.
void tst_ParamWindow::fileDialogsShowTheirFilters()
{
    // A plain ParamWindow, so the real file dialogs open and can be inspected.
    ParamWindow dialog;
    dialog.setCurrentFile(writeFile(path("race.esc"), raceFile()));
    whileOpen(dialog, [&] {
        // The file is read first, so Select File has no unsaved changes to ask about before its
        // dialog.
        dialog.read();
        onNextModal<QFileDialog>([](QFileDialog *select) {
            // Rejected so the window carries on as if cancelled; the checks then run on the dialog
            // object.
            select->reject();
            QCOMPARE(select->nameFilters(), QStringList{"config Files (*.esc) (*.esc)"});
            QCOMPARE(select->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(select->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(select->findChild<QComboBox *>("fileTypeCombo")->itemText(0),
                     QStringLiteral("config Files (*.esc)"));
        });
        click(dialog, "1047");

        onNextModal<QFileDialog>([](QFileDialog *save) {
            save->reject();
            QCOMPARE(save->findChild<QComboBox *>("fileTypeCombo")->itemText(0), QStringLiteral("Data Files (*.esc)"));
            QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(save->defaultSuffix(), QStringLiteral("esc"));
            // The window asks about overwriting itself, so the dialog's own question is switched
            // off.
            QVERIFY(save->testOption(QFileDialog::DontConfirmOverwrite));
        });
        click(dialog, "1049");
    });
}

// The Save dialog offers no pattern as a file name and pressing Save on its
// empty name does nothing; a pattern typed as the name is refused, so no file
// named "*.esc" is made current. A new name gets ".esc" added.
void tst_ParamWindow::saveDialogTakesNoPatternForAName()
{
    ParamWindow dialog;
    dialog.setCurrentFile(writeFile(path("kept.esc"), raceFile()));
    // Stays "(not shown)" unless the Save dialog really appears.
    QString offeredName = QStringLiteral("(not shown)");
    bool openAfterEmptySave = false;
    QString refusal;
    // Types a name into the dialog's name field and presses Return, as a user would.
    const auto typeName = [&](QFileDialog *files, const QString &name) {
        auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        field->clear();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
    };
    whileOpen(dialog, [&] {
        dialog.read();
        onNextModal<QFileDialog>([&](QFileDialog *files) {
            files->setDirectory(m_dir->path());
            auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            offeredName = field->text();
            // Return with the empty name must leave the dialog open.
            QTest::keyClick(field, Qt::Key_Return);
            openAfterEmptySave = files->isVisible();
            // The refusal box is expected next, from the pattern typed below, and is recorded and
            // accepted.
            onNextModal<QMessageBox>([&](QMessageBox *box) {
                refusal = box->text();
                box->accept();
            });
            typeName(files, QStringLiteral("*.esc"));
        });
        // QPushButton::click, not the click() helper, so the nested modal handlers run from inside
        // this call.
        control<QPushButton>(dialog, "1049")->click();
        QCOMPARE(offeredName, QString());
        QVERIFY(openAfterEmptySave);
        QVERIFY2(refusal.contains(QStringLiteral("\"*.esc\" is not a file name")), qPrintable(refusal));
        QCOMPARE(dialog.currentFile(), path("kept.esc"));
        // Only kept.esc exists: neither the empty name nor the pattern made a file.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"kept.esc"});

        onNextModal<QFileDialog>([&](QFileDialog *files) {
            files->setDirectory(m_dir->path());
            // The dialog's default suffix turns "fresh" into fresh.esc.
            typeName(files, QStringLiteral("fresh"));
        });
        control<QPushButton>(dialog, "1049")->click();
    });
    QCOMPARE(dialog.currentFile(), path("fresh.esc"));
    QCOMPARE(readFile(path("fresh.esc")), raceFile());
    // Save writes only the 24 parameter bytes to the new file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{"fresh.esc", "kept.esc"}));
}

void tst_ParamWindow::printScale_data()
{
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<int>("printerDpiX");
    QTest::addColumn<int>("printerDpiY");
    QTest::addColumn<QSize>("onPaper");

    // 750 x 600 / 96 = 4687.5 and 587 x 600 / 96 = 3668.75, both cut down to whole dots.
    QTest::newRow("96 to 600 truncates") << 96 << 600 << 600 << QSize(4687, 3668);
    QTest::newRow("96 to 300") << 96 << 300 << 300 << QSize(2343, 1834);
    // 600 / 120 = 5 exactly, so 750 x 5 = 3750 and 587 x 5 = 2935.
    QTest::newRow("120 to 600") << 120 << 600 << 600 << QSize(3750, 2935);
    // Width and height scale by their own printer resolutions: 587 x 300 / 96 = 1834.375 gives
    // 1834.
    QTest::newRow("each way on its own") << 96 << 600 << 300 << QSize(4687, 1834);
    // At equal resolutions the size stays 750 x 587.
    QTest::newRow("same resolution") << 96 << 96 << 96 << QSize(750, 587);
}

void tst_ParamWindow::printScale()
{
    QFETCH(int, screenDpi);
    QFETCH(int, printerDpiX);
    QFETCH(int, printerDpiY);
    QFETCH(QSize, onPaper);
    // The screen resolution is passed for both directions, so each row varies only the printer.
    QCOMPARE(PrintScale::onPaper(QSize(750, 587), screenDpi, screenDpi, printerDpiX, printerDpiY), onPaper);
}

void tst_ParamWindow::printPutsThePictureOnOnePage()
{
    const QString pdf = path("print.pdf");
    ScriptedParamWindow dialog;
    // The printer is set up as Print to File at 600 dots an inch, so the placed size can be
    // computed exactly.
    dialog.m_printerAnswer = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(600);
        return true;
    };
    int screenDpi = 0;
    whileOpen(dialog, [&] {
        // The window's logical resolution is read while it is shown, to confirm the 96 assumed
        // below.
        screenDpi = dialog.logicalDpiX();
        click(dialog, "1063");
    });

    const PdfPage page = readPdf(pdf);
    QCOMPARE(page.pages, 1);
    QCOMPARE(page.title, QStringLiteral("printimage"));
    // The picture goes into the PDF at its full 750 x 587 pixels, and only its placement is
    // scaled.
    QCOMPARE(page.imageSize, QSize(750, 587));
    QCOMPARE(page.placedImages.size(), 1);
    // At 96 pixels an inch on the screen and 600 dots an inch on the printer,
    // 750 x 587 pixels print as 4687 x 3668 dots (4687.5 and 3668.75 cut
    // down), a dot being 72/600 of a point.
    QCOMPARE(screenDpi, 96);
    // 4687 dots x 72 / 600 = 562.44 points wide; 3668 x 72 / 600 = 440.16 points high.
    QVERIFY2(qAbs(page.placedImages[0].width() - 562.44) < 0.01, qPrintable(QString::number(page.placedImages[0].width())));
    QVERIFY2(qAbs(page.placedImages[0].height() - 440.16) < 0.01, qPrintable(QString::number(page.placedImages[0].height())));
}

void tst_ParamWindow::cancelledPrintPrintsNothing()
{
    const QString pdf = path("print.pdf");
    ScriptedParamWindow dialog;
    // The output file is set, but the false return means the window must not print to it.
    dialog.m_printerAnswer = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    };
    whileOpen(dialog, [&] { click(dialog, "1063"); });
    // No PDF is created, and no error is reported either.
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(dialog.m_errors.isEmpty());
}

// Qt's print dialog would open a named pipe given as its output file, and
// wait there for a reader: the window refuses it first and the dialog stays
// open for another name, which then prints.
void tst_ParamWindow::printDialogRefusesANamedPipe()
{
#ifdef Q_OS_UNIX
    const QString pipe = path("pipe.pdf");
    // Made before the window opens, so the print dialog is given a name that already exists as a
    // pipe.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ScriptedParamWindow dialog;
    dialog.m_errorBoxes = true;
    // Qt's own print dialog runs here, and its error box is answered with Ok.
    dialog.m_printDialog = true;
    const BoxAnswerer answerer({QMessageBox::Ok});
    bool openAfterRefusal = false;
    whileOpen(dialog, [&] {
        onNextModal<QPrintDialog>([&](QPrintDialog *print) {
            auto *output = print->findChild<QLineEdit *>(QStringLiteral("filename"));
            QVERIFY(output && output->isEnabled());
            output->setText(pipe);
            // Return with the pipe's name must bring up the refusal and keep the dialog open.
            QTest::keyClick(print, Qt::Key_Return);
            openAfterRefusal = print->isVisible();
            // The second name is an ordinary file, which the print then goes to.
            output->setText(path("window.pdf"));
            QTest::keyClick(print, Qt::Key_Return);
        });
        click(dialog, "1063");
    });
    QCOMPARE(answerer.texts, QStringList{"The picture could not be printed to " + pipe
                                         + "; any file of that name is left as it was.\nIt is a named pipe (FIFO), "
                                           "not a regular file"});
    QVERIFY(openAfterRefusal);
    // The pipe is still there and still not a regular file.
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    // The printed file has one page, so the refusal did not stop the print.
    QCOMPARE(readPdf(path("window.pdf")).pages, 1);
#else
    QSKIP("named pipes as on POSIX systems");
#endif
}

// Builds a QApplication and runs every private slot; the moc file below provides the meta-object
// for the class declared in this file.
QTEST_MAIN(tst_ParamWindow)
#include "tst_ParamWindow.moc"
