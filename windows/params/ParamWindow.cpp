#include "windows/params/ParamWindow.h"

#include "core/common/DialogUnits.h"
#include "core/common/FileFilter.h"
#include "windows/params/ParamBackground.h"
#include "core/params/ParamFile.h"
#include "core/params/ParamTable.h"
#include "core/params/ParamTexts.h"
#include "core/params/PrintScale.h"
#include "windows/common/DialogPlace.h"
#include "windows/common/FileDialogs.h"
#include "windows/common/FittedLabel.h"
#include "render/WindowFonts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>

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

} // namespace

ParamWindow::ParamWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_background(ParamBackground::render())
{
    setWindowTitle(QStringLiteral("Parameter View"));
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
        connect(list, &QComboBox::currentIndexChanged, this, [this, param](int index) { m_choices.select(param, index); });
        m_lists[static_cast<size_t>(param)] = list;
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
    const ParamTexts texts = ParamTexts::translated();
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

void ParamWindow::selectFile()
{
    const QString path = chooseFileToSelect();
    if (path.isEmpty())
        return;
    setCurrentFile(path);
    update();
}

void ParamWindow::save()
{
    const ParamBlock block = m_choices.collect();
    const QString path = chooseFileToSave();
    if (path.isEmpty())
        return;
    const QString refusal = FileFilter::refusedSaveName(path);
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    setCurrentFile(path);
    const ParamFile::Result result = ParamFile::save(m_filePath, block);
    if (!result.ok())
        showError(result.message(m_filePath));
}

void ParamWindow::read()
{
    ParamBlock block{};
    const ParamFile::Result result = ParamFile::read(m_filePath, block);
    if (!result.ok()) {
        showError(result.message(m_filePath));
        return;
    }
    m_choices.apply(block);
    showChoices();
    update();
}

void ParamWindow::overwrite()
{
    const ParamFile::Result result = ParamFile::overwrite(m_filePath, m_choices.collect());
    if (!result.ok())
        showError(result.message(m_filePath));
}

void ParamWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Named before the dialog shows, so printing to a file suggests the name.
    printer.setDocName(QString::fromLatin1(kJobName));
    if (!choosePrinter(printer))
        return;
    printImage(printer);
}

void ParamWindow::printImage(QPrinter &printer)
{
    printer.setDocName(QString::fromLatin1(kJobName));
    const QPixmap picture = grab();
    const QSize onPaper = PrintScale::onPaper(size(), logicalDpiX(), logicalDpiY(), printer.logicalDpiX(),
                                              printer.logicalDpiY());
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    painter.drawPixmap(QRect(QPoint(0, 0), onPaper), picture);
    painter.end();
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
    return dialog.exec() == QDialog::Accepted;
}

void ParamWindow::showError(const QString &text)
{
    DialogPlace::messageBox(QMessageBox::Critical, text, QMessageBox::Ok, this)->exec();
}
