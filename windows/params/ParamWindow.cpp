#include "windows/params/ParamWindow.h"

#include "core/common/DialogUnits.h"
#include "core/common/FileFilter.h"
#include "core/common/ReadableFile.h"
#include "core/common/SafeSave.h"
#include "windows/params/ParamBackground.h"
#include "core/params/ParamFile.h"
#include "core/params/ParamTable.h"
#include "core/params/ParamTexts.h"
#include "core/params/PrintScale.h"
#include "windows/common/DialogPlace.h"
#include "windows/common/FileDialogs.h"
#include "windows/common/FittedLabel.h"
#include "render/WindowFonts.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace {

// Where each parameter's label and list sit, in dialog units, in block order.
struct Placement
{
    QRect label;
    QPoint list;
};

const Placement kPlacements[kParamCount] = {
    {{27, 28, 61, 13}, {103, 27}},   // Drive Frequency
    {{20, 44, 80, 12}, {103, 43}},   // Neutral Brake Frequency
    {{26, 61, 61, 9}, {103, 60}},    // Brake frequency
    {{38, 78, 47, 11}, {103, 77}},   // Initial Speed
    {{35, 95, 55, 9}, {103, 93}},    // Neutral Brake
    {{40, 110, 55, 9}, {103, 109}},  // Initial Brake
    {{283, 29, 33, 9}, {330, 27}},   // Full Brake
    {{267, 45, 53, 9}, {330, 43}},   // Forward Speed
    {{268, 62, 55, 9}, {330, 60}},   // Reverse Speed
    {{266, 79, 55, 9}, {330, 77}},   // Operation Mode
    {{268, 95, 55, 9}, {330, 93}},   // Cut Off Voltage
    {{36, 152, 60, 9}, {103, 149}},  // Boost Timing
    {{26, 170, 60, 9}, {103, 168}},  // Boost Start RPM
    {{30, 189, 65, 13}, {103, 187}}, // Boost End RPM
    {{23, 208, 74, 14}, {103, 206}}, // Throttle Boost Control
    {{26, 225, 55, 15}, {103, 224}}, // Turbo Activation
    {{34, 243, 60, 9}, {103, 242}},  // Turbo Timing
    {{265, 150, 62, 12}, {330, 149}}, // Turbo Start RPM
    {{268, 168, 60, 9}, {330, 167}}, // Turbo On Slope
    {{269, 186, 57, 12}, {330, 185}}, // Turbo Off Slope
    {{264, 206, 63, 9}, {330, 205}}, // Turbo Start Time
    {{270, 225, 60, 13}, {330, 224}}, // Turbo Off Time
    {{281, 111, 38, 11}, {330, 109}}, // Rev Limiter
    {{289, 244, 35, 8}, {330, 242}},  // FZ Adjust
};

constexpr int kListWidth = 69;
constexpr int kListHeight = 12;
// A label's text may run on past its place in the layout, up to this many
// pixels before the list it names.
constexpr int kLabelGap = 4;
constexpr int kOperationMode = 9;

enum Control {
    kTitle = 1062,
    kPrint = 1063,
    kFileBox = 1046,
    kSelectFile = 1047,
    kRead = 1048,
    kOverwrite = 1050,
    kSave = 1049,
};

const char *const kJobName = "printimage";
const char *const kCaption = "Parameter View";

// The mark beside a list whose choice changed: its place right of the list,
// its size in pixels, and its colour, the window's orange accent made lighter
// so that it reads on the dark picture.
constexpr int kMarkGap = 2;
constexpr int kMarkWidth = 12;
constexpr int kMarkPixels = 18;
const QColor kMarkColour(0xff, 0xa6, 0x3d);
constexpr QChar kMarkGlyph(0x25CF); // a black circle

const QString kOpenFilter = QStringLiteral("config Files (*.esc)|*.esc");
const QString kSaveFilter = QStringLiteral("Data Files (*.esc)|*.esc");
const QString kPattern = QStringLiteral("*.esc");

// The 10-point dialog font the places were laid out with is 13 pixels high;
// its base units are 7 x 16 pixels.
constexpr int kFontPixels = 13;
constexpr DialogUnits kUnits(7, 16, DialogUnits::Rounding::RoundCorners);

QRect dialogRect(const QRect &units)
{
    return kUnits.toPixels(units);
}

QString controlName(int control)
{
    return QString::number(control);
}

// A label that does not fit its place at the window's size is set smaller,
// down to this size, before it is cut short.
constexpr int kLeastLabelPixels = 10;

// Static texts and the disabled file box are white and let the background
// picture show through.
void makeSeeThrough(QWidget *control)
{
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::white);
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(false);
}

// Qt's own print dialog makes sure that its output file can be written by
// opening it, on this thread, before it closes: a named pipe named there
// would hold the window, deaf even to an end signal, until some program read
// from it. Its Print is taken over so that such a path is refused first, with
// the reason, and the dialog stays open; any other goes on to the dialog's
// own check. A dialog of the platform's has neither part and is left as it is.
void refuseOutputThatIsNoFile(QPrintDialog &dialog, const std::function<void(const QString &, const QString &)> &refuse)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    auto *output = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!buttons || !output || !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields())))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, output, refuse] {
        const QString path = output->text();
        const QString reason = output->isEnabled() ? ReadableFile::notRegularReason(path) : QString();
        if (reason.isEmpty())
            QMetaObject::invokeMethod(&dialog, "_q_checkFields");
        else
            refuse(path, reason);
    });
}

} // namespace

ParamWindow::ParamWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_background(ParamBackground::render())
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kWidth, kHeight);
    // The labels read the same in both languages, so the Latin face comes
    // first in both; the Japanese button texts take their glyphs from the
    // Japanese face.
    setFont(WindowFonts::font(kFontPixels));
    createControls();
    orderTabs();
}

ParamWindow::~ParamWindow() = default;

void ParamWindow::setCurrentFile(const QString &path)
{
    m_filePath = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    showCurrentFile();
}

// The box names the file Read and Overwrite use, whichever way it was made current.
void ParamWindow::showCurrentFile()
{
    m_fileBox->setText(QDir::toNativeSeparators(m_filePath));
    m_fileBox->end(false);
}

QString ParamWindow::currentFile() const
{
    return m_filePath;
}

bool ParamWindow::hasUnsavedChanges() const
{
    return m_choices != m_saved;
}

void ParamWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        startAfresh();
    QDialog::showEvent(event);
}

void ParamWindow::startAfresh()
{
    DialogPlace::centreOn(*this, parentWidget());
    m_choices = ParamChoices();
    m_saved = m_choices;
    fillChoiceLists();
    showCurrentFile();
    m_fileBox->setEnabled(false);
    setTexts();
    m_lists[kOperationMode]->setFocus();
}

void ParamWindow::createControls()
{
    for (int param = 0; param < kParamCount; ++param) {
        const Placement &place = kPlacements[param];
        auto *label = new FittedLabel(ParamTable::label(param), this);
        label->setObjectName(QStringLiteral("label") + controlName(ParamTable::control(param)));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setLeastPixelSize(kLeastLabelPixels);
        label->setGeometry(labelPlace(place.label, place.list));
        makeSeeThrough(label);

        auto *list = new QComboBox(this);
        list->setObjectName(controlName(ParamTable::control(param)));
        // The label names its list: on Linux through the label relation, as a
        // list's own name there is its current entry; elsewhere by its name.
        label->setBuddy(list);
        list->setAccessibleName(ParamTable::label(param));
        list->setGeometry(dialogRect(QRect(place.list, QSize(kListWidth, kListHeight))));
        connect(list, &QComboBox::currentIndexChanged, this, [this, param](int index) {
            m_choices.select(param, index);
            showChanges();
        });
        m_lists[static_cast<size_t>(param)] = list;

        auto *mark = new QLabel(QString(kMarkGlyph), this);
        mark->setObjectName(QStringLiteral("changed") + controlName(ParamTable::control(param)));
        mark->setAlignment(Qt::AlignCenter);
        mark->setGeometry(list->geometry().right() + 1 + kMarkGap, list->y(), kMarkWidth, list->height());
        makeSeeThrough(mark);
        QFont markFont = mark->font();
        markFont.setPixelSize(kMarkPixels);
        mark->setFont(markFont);
        QPalette marked = mark->palette();
        marked.setColor(QPalette::WindowText, kMarkColour);
        mark->setPalette(marked);
        mark->hide();
        m_changeMarks[static_cast<size_t>(param)] = mark;
    }

    m_title = new FittedLabel(this);
    m_title->setObjectName(controlName(kTitle));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title->setGeometry(dialogRect(QRect(18, 7, 68, 11)));
    makeSeeThrough(m_title);

    m_printButton = createButton(kPrint, QRect(16, 261, 46, 16));
    m_fileBox = new QLineEdit(this);
    m_fileBox->setObjectName(controlName(kFileBox));
    m_fileBox->setReadOnly(true);
    m_fileBox->setGeometry(dialogRect(QRect(73, 262, 151, 14)));
    makeSeeThrough(m_fileBox);
    m_selectButton = createButton(kSelectFile, QRect(225, 262, 54, 14));
    m_readButton = createButton(kRead, QRect(282, 262, 40, 14));
    m_overwriteButton = createButton(kOverwrite, QRect(324, 262, 40, 14));
    m_saveButton = createButton(kSave, QRect(367, 262, 40, 14));

    connect(m_printButton, &QPushButton::clicked, this, &ParamWindow::print);
    connect(m_selectButton, &QPushButton::clicked, this, &ParamWindow::selectFile);
    connect(m_readButton, &QPushButton::clicked, this, &ParamWindow::read);
    connect(m_overwriteButton, &QPushButton::clicked, this, &ParamWindow::overwrite);
    connect(m_saveButton, &QPushButton::clicked, this, &ParamWindow::save);
}

// The places were laid out for a narrower face; a label keeps its place's
// corner and height and may use the room up to its list, so that only a text
// that would run into the list is set smaller.
QRect ParamWindow::labelPlace(const QRect &label, const QPoint &list)
{
    QRect place = dialogRect(label);
    place.setRight(kUnits.toPixelsX(list.x()) - kLabelGap - 1);
    return place;
}

// No button is a default one: Return in a list must not start a command.
QPushButton *ParamWindow::createButton(int control, const QRect &place)
{
    auto *button = new QPushButton(this);
    button->setObjectName(controlName(control));
    button->setAutoDefault(false);
    button->setGeometry(dialogRect(place));
    return button;
}

// Down the left column, then the right one, then the buttons.
void ParamWindow::orderTabs()
{
    QList<QWidget *> order(m_lists.cbegin(), m_lists.cend());
    std::stable_sort(order.begin(), order.end(), [](const QWidget *a, const QWidget *b) {
        return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
    });
    order << m_printButton << m_selectButton << m_readButton << m_overwriteButton << m_saveButton;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ParamWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setTexts();
    QDialog::changeEvent(event);
}

void ParamWindow::setTexts()
{
    m_texts = ParamTexts::translated();
    const ParamTexts &texts = m_texts;
    m_title->setText(texts.title);
    m_selectButton->setText(texts.selectFile);
    m_readButton->setText(texts.read);
    m_overwriteButton->setText(texts.overwrite);
    m_saveButton->setText(texts.save);
    m_printButton->setText(texts.print);
    m_selectButton->setAccessibleDescription(texts.selectFileDescription);
    m_readButton->setAccessibleDescription(texts.readDescription);
    m_overwriteButton->setAccessibleDescription(texts.overwriteDescription);
    m_saveButton->setAccessibleDescription(texts.saveDescription);
    m_printButton->setAccessibleDescription(texts.printDescription);
    m_fileBox->setAccessibleName(texts.fileBoxName);
    showChanges();
}

// The background picture, unscaled from the top-left corner; nothing else
// paints the window's background.
void ParamWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void ParamWindow::fillChoiceLists()
{
    for (int param = 0; param < kParamCount; ++param) {
        QComboBox *list = m_lists[static_cast<size_t>(param)];
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(ParamTable::choices(param));
    }
    showChoices();
}

// The lists draw the choices; only the user's own picks come back through
// their signals.
void ParamWindow::showChoices()
{
    for (int param = 0; param < kParamCount; ++param) {
        QComboBox *list = m_lists[static_cast<size_t>(param)];
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(m_choices.selected(param));
    }
}

// A changed choice is marked with a sign beside its list, in both languages
// the same, and told to assistive technology as the list's description.
void ParamWindow::showChanges()
{
    const QList<int> changed = m_choices.differences(m_saved);
    for (int param = 0; param < kParamCount; ++param) {
        const bool isChanged = changed.contains(param);
        const QString description = isChanged ? m_texts.changedDescription : QString();
        QComboBox *list = m_lists[static_cast<size_t>(param)];
        list->setAccessibleDescription(description);
        list->setToolTip(description);
        QLabel *mark = m_changeMarks[static_cast<size_t>(param)];
        mark->setAccessibleName(m_texts.changedMark);
        mark->setAccessibleDescription(m_texts.changedDescription);
        mark->setToolTip(m_texts.changedDescription);
        mark->setVisible(isChanged);
    }
    const QString caption = QString::fromLatin1(kCaption);
    setWindowTitle(changed.isEmpty() ? caption : m_texts.unsavedCaption.arg(caption));
}

void ParamWindow::takeAsSaved()
{
    m_saved = m_choices;
    showChanges();
}

bool ParamWindow::settleChanges()
{
    if (!hasUnsavedChanges())
        return true;
    const auto box = DialogPlace::messageBox(QMessageBox::Warning, m_texts.unsavedQuestion,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    switch (box->exec()) {
    case QMessageBox::Save:
        return saveChoices();
    case QMessageBox::Discard:
        m_choices = m_saved;
        showChoices();
        showChanges();
        return true;
    default:
        return false;
    }
}

bool ParamWindow::everyValueChosen()
{
    const QList<int> unchosen = m_choices.unchosen();
    if (unchosen.isEmpty())
        return true;
    QStringList labels;
    if (unchosen.size() < kParamCount) {
        for (int param : unchosen)
            labels << ParamTable::label(param);
    }
    showError(ParamTexts::chooseEveryValue(labels));
    return false;
}

void ParamWindow::done(int result)
{
    if (isVisible() && !settleChanges())
        return;
    QDialog::done(result);
}

void ParamWindow::selectFile()
{
    if (!settleChanges())
        return;
    const QString path = chooseFileToSelect();
    if (path.isEmpty())
        return;
    setCurrentFile(path);
    update();
}

void ParamWindow::save()
{
    saveChoices();
}

bool ParamWindow::saveChoices()
{
    if (!everyValueChosen())
        return false;
    const ParamBlock block = m_choices.collect();
    const QString path = chooseFileToSave();
    if (path.isEmpty())
        return false;
    const QString refusal = FileFilter::refusedSaveName(path);
    if (!refusal.isEmpty()) {
        showError(refusal);
        return false;
    }
    setCurrentFile(path);
    const ParamFile::Result result = ParamFile::save(m_filePath, block);
    if (!result.ok()) {
        showError(result.message(m_filePath));
        return false;
    }
    takeAsSaved();
    return true;
}

// A file that is no parameter file shows none of its bytes: they would be
// taken for choices, and written back by the next Overwrite or Save.
bool ParamWindow::readFile(const QString &path, ParamBlock &block)
{
    const ParamFile::Result result = ParamFile::readParameters(path, block);
    if (result.ok())
        return true;
    showError(result.isNoParameterFile() ? ParamTexts::readRefused(result.message(path)) : result.message(path));
    return false;
}

// The file is read before asking, so that a file that cannot be read costs
// no question, and again after, as the answer may have saved over it.
void ParamWindow::read()
{
    const QString path = m_filePath;
    ParamBlock block{};
    if (!readFile(path, block))
        return;
    if (hasUnsavedChanges()) {
        if (!settleChanges() || !readFile(path, block))
            return;
        setCurrentFile(path);
    }
    m_choices.apply(block);
    showChoices();
    takeAsSaved();
    update();
}

bool ParamWindow::confirmOverwriting(const QString &reason)
{
    const auto box = DialogPlace::messageBox(QMessageBox::Warning, ParamTexts::overwriteQuestion(reason),
                                             QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

// A file that cannot be opened is reported as before; one that opens but
// holds no parameter block (a firmware file chosen by mistake) is written
// only when the user says so.
void ParamWindow::overwrite()
{
    ParamBlock found{};
    const ParamFile::Result current = ParamFile::readParameters(m_filePath, found);
    if (!current.ok() && !current.isNoParameterFile()) {
        showError(current.message(m_filePath));
        return;
    }
    if (!everyValueChosen())
        return;
    if (!current.ok() && !confirmOverwriting(current.detail))
        return;
    const ParamFile::Result result = ParamFile::overwrite(m_filePath, m_choices.collect());
    if (!result.ok()) {
        showError(result.message(m_filePath));
        return;
    }
    takeAsSaved();
}

void ParamWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Named before the dialog shows, so printing to a file suggests the name.
    printer.setDocName(QString::fromLatin1(kJobName));
    if (!choosePrinter(printer))
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        printToFile(printer);
        return;
    }
    if (!paintPicture(printer, false))
        showError(tr("The picture could not be drawn."));
}

bool ParamWindow::paintPicture(QPagedPaintDevice &device, bool greyscale)
{
    QPixmap picture = grab();
    if (greyscale)
        picture = QPixmap::fromImage(picture.toImage().convertToFormat(QImage::Format_Grayscale8));
    const QSize onPaper = PrintScale::onPaper(size(), logicalDpiX(), logicalDpiY(), device.logicalDpiX(),
                                              device.logicalDpiY());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.drawPixmap(QRect(QPoint(0, 0), onPaper), picture);
    return painter.end();
}

// Printing to a file is a save like any other: the document is made in
// memory with the printer's page, resolution and colours, then takes the
// file's place only once it is whole. A full disk leaves the old file as it
// was and says so; a named pipe or a device is refused before anything is
// opened.
void ParamWindow::printToFile(const QPrinter &printer)
{
    const QString path = printer.outputFileName();
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter writer(&document);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setTitle(QString::fromLatin1(kJobName));
    writer.setCreator(printer.creator());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    QString error;
    if (!paintPicture(writer, printer.colorMode() == QPrinter::GrayScale))
        error = tr("The picture could not be drawn.");
    else
        error = SafeSave::replace(path, document.data());
    if (!error.isEmpty())
        showError(ParamTexts::printFailed(QDir::toNativeSeparators(path), error));
}

// The name field starts empty: the filter already shows only "*.esc" files,
// and a pattern left in the field would be taken for a file's name.
QString ParamWindow::chooseFileToSelect()
{
    return FileDialogs::chosenFile(*FileDialogs::make(this, FileDialogs::Purpose::Open, kOpenFilter, kPattern));
}

QString ParamWindow::chooseFileToSave()
{
    return FileDialogs::chosenFile(*FileDialogs::make(this, FileDialogs::Purpose::Save, kSaveFilter, kPattern));
}

// Printing to a PDF file stays available: on a desktop without printers it is
// the only way to get the picture on paper.
bool ParamWindow::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, this);
    DialogPlace::centreOn(dialog, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    refuseOutputThatIsNoFile(dialog, [this](const QString &path, const QString &reason) {
        showError(ParamTexts::printFailed(QDir::toNativeSeparators(path), reason));
    });
    return dialog.exec() == QDialog::Accepted;
}

void ParamWindow::showError(const QString &text)
{
    DialogPlace::messageBox(QMessageBox::Critical, text, QMessageBox::Ok, this)->exec();
}
