#include "windows/main/MainWindow.h"

#include "windows/main/AboutDialog.h"
#include "core/app/LanguageSetting.h"
#include "core/app/Translations.h"
#include "core/app/UserSettings.h"
#include "core/common/DialogUnits.h"
#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/link/LinkDisplay.h"
#include "core/link/LinkThread.h"
#include "core/link/LinkWorker.h"
#include "core/update/UpdateStatusText.h"
#include "render/SkinPainter.h"
#include "windows/main/TransferBar.h"
#include "windows/main/WindowUpdateHost.h"
#include "windows/common/DialogPlace.h"
#include "windows/common/FittedLabel.h"
#include "windows/common/ImageButton.h"
#include "windows/graph/GraphWindow.h"
#include "windows/params/ParamWindow.h"
#include "render/WindowFonts.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QWindow>

namespace {
// The controls' numbers, kept as their object names.
enum Control {
    kKind1 = 1000, kKind2 = 1001, kKind3 = 1002, kKind4 = 1003, kKind5 = 1004,
    kStatus = 1005, kUpdate = 1006, kVersion = 1007, kHint = 1008, kSentBytes = 1010,
    kParam = 1056, kGraph = 1057, kAbout = 1058, kClose = 1059, kMinimise = 1060,
};

// Below the hint, in the lower frame of the skin.
const QRect kOpenProblemPlace(100, 512, 400, 40);
// A running transfer's bar and the line under it, along the foot of the
// connection frame, below the lamps, the status field and Update.
const QRect kTransferBarPlace(92, 399, 456, 10);
const QRect kTransferDetailPlace(92, 412, 456, 18);

const QColor kLampOn(0, 255, 0);
const QColor kLampOff(255, 0, 0);
const QColor kEdgeShadow(128, 128, 128);
const QColor kEdgeHighlight(255, 255, 255);
const QColor kEdgeDarkShadow(64, 64, 64);
const QColor kEdgeLight(212, 208, 200);

// The sunken edge is two pixels wide and lies around the lamp, so that the
// lamp keeps its black outline.
constexpr int kEdgeWidth = 2;

// Places of the controls that never show, in units of the 8-point dialog
// font the window's template was laid out with: 6 x 13 pixels, as in the
// graph window.
constexpr DialogUnits kTemplateUnits(6, 13, DialogUnits::Rounding::TruncateEach);

QString hintText(const MainTexts &texts, LinkDisplay::Hint hint)
{
    switch (hint) {
    case LinkDisplay::Hint::NoAdaptor:
        return texts.hintNoAdaptor;
    case LinkDisplay::Hint::NoDevice:
        return texts.hintNoDevice;
    case LinkDisplay::Hint::KeepConnected:
        return texts.hintKeepConnected;
    case LinkDisplay::Hint::Ready:
        break;
    }
    return texts.hintReady;
}

void drawEdgeRing(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void drawSunkenEdge(QPainter &p, const QRect &r)
{
    drawEdgeRing(p, r, kEdgeShadow, kEdgeHighlight);
    drawEdgeRing(p, r.adjusted(1, 1, -1, -1), kEdgeDarkShadow, kEdgeLight);
}

// The faces of the close or minimise button, drawn by the skin's function for it.
ImageButton::FaceDrawer captionButtonFaces(QPixmap (*draw)(bool pressed, qreal scale), qreal scale)
{
    return [draw, scale](ImageButton::Face face) {
        if (face == ImageButton::Face::FocusRing)
            return SkinPainter::captionButtonFocus(scale);
        return draw(face == ImageButton::Face::Pressed, scale);
    };
}

const DeviceKind *kindOfferedBy(const QList<const DeviceKind *> &kinds, int control)
{
    for (const DeviceKind *kind : kinds) {
        if (kind->radioButton() == control)
            return kind;
    }
    return nullptr;
}
}

QRect MainWindow::adaptorLampPlace()
{
    return QRect(QPoint(55, 310), QPoint(74, 329));
}

QRect MainWindow::deviceLampPlace()
{
    return QRect(QPoint(55, 360), QPoint(74, 379));
}

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(DeviceKindRegistry::all(), parent)
{
}

MainWindow::MainWindow(const QList<const DeviceKind *> &kinds, QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Lumetra"));
    // The application gives its windows the program's icon; drawn again only without one.
    if (windowIcon().isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(SkinPainter::icon())));
    setFixedSize(SkinPainter::backgroundSize());
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    createControls(kinds);
    useLanguage(LanguageSetting::read());
    moveControls();
    orderTabs();
    m_graphButton->hide();
    setConnectionStates(m_adaptorState, m_deviceState);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls(const QList<const DeviceKind *> &kinds)
{
    createKindButtons(kinds);
    createTexts();
    createSentBytes();
    createImageButtons();
    createLamps();
    createTransferProgress();
}

// The window's five kind buttons keep their places; which kind each offers,
// and its caption, are the kind's own word. A button no kind names is never chosen.
void MainWindow::createKindButtons(const QList<const DeviceKind *> &kinds)
{
    const struct
    {
        int id;
        QRect templateUnits;
    } buttons[] = {
        {kKind1, {21, 29, 34, 10}},
        {kKind2, {}},
        {kKind3, {85, 89, 48, 10}},
        {kKind4, {85, 103, 34, 10}},
        {kKind5, {}},
    };
    m_kindGroup = new QButtonGroup(this);
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const auto &button = buttons[i];
        const DeviceKind *offered = kindOfferedBy(kinds, button.id);
        auto *radio = new QRadioButton(offered ? offered->caption() : QString(), this);
        radio->setObjectName(QString::number(button.id));
        m_kindGroup->addButton(radio);
        radio->installEventFilter(this);
        if (!button.templateUnits.isNull()) {
            radio->setGeometry(kTemplateUnits.toPixels(button.templateUnits));
            radio->hide();
        }
        const int kind = offered ? offered->number() : 0;
        if (offered)
            connect(radio, &QRadioButton::clicked, this, [this, kind] { chooseKind(kind); });
        else
            radio->setEnabled(false);
        m_kindButtons[i] = {radio, kind};
    }
}

void MainWindow::createTexts()
{
    auto makeText = [this](int id, Qt::Alignment alignment) {
        auto *label = new FittedLabel(this);
        label->setObjectName(QString::number(id));
        label->setAlignment(alignment);
        return label;
    };
    m_status = makeText(kStatus, Qt::AlignCenter);
    m_version = makeText(kVersion, Qt::AlignCenter);
    m_hint = makeText(kHint, Qt::AlignLeft | Qt::AlignTop);
    m_hint->setWordWrap(true);
    m_openProblem = new FittedLabel(this);
    m_openProblem->setObjectName(QStringLiteral("openProblem"));
    m_openProblem->setWordWrap(true);
    m_openProblem->setGeometry(kOpenProblemPlace);
    m_openProblem->hide();
    // Only the size is its own; the face follows the window's language.
    QFont small;
    small.setPixelSize(11);
    m_openProblem->setFont(small);
}

void MainWindow::createLamps()
{
    auto makeLamp = [this](const char *name, const QRect &place) {
        auto *lamp = new QLabel(this);
        lamp->setObjectName(QString::fromLatin1(name));
        lamp->setGeometry(place);
        return lamp;
    };
    m_adaptorLamp = makeLamp("adaptorLamp", adaptorLampPlace());
    m_deviceLamp = makeLamp("deviceLamp", deviceLampPlace());
}

void MainWindow::createTransferProgress()
{
    m_transferBar = new TransferBar(this);
    m_transferBar->setObjectName(QStringLiteral("transferBar"));
    m_transferBar->setRange(0, 100);
    m_transferBar->setGeometry(kTransferBarPlace);
    m_transferBar->hide();
    m_transferDetail = new FittedLabel(this);
    m_transferDetail->setObjectName(QStringLiteral("transferDetail"));
    m_transferDetail->setAlignment(Qt::AlignCenter);
    m_transferDetail->setGeometry(kTransferDetailPlace);
    m_transferDetail->hide();
    // Only the size is its own; the face follows the window's language.
    QFont small;
    small.setPixelSize(11);
    m_transferDetail->setFont(small);
}

void MainWindow::createSentBytes()
{
    m_sentBytes = new QLineEdit(this);
    m_sentBytes->setObjectName(QString::number(kSentBytes));
    m_sentBytes->setReadOnly(true);
    m_sentBytes->setGeometry(kTemplateUnits.toPixels(QRect(186, 146, 41, 12)));
    m_sentBytes->hide();
}

void MainWindow::createImageButtons()
{
    auto makeButton = [this](int id, auto handler) {
        auto *button = new ImageButton(this);
        button->setObjectName(QString::number(id));
        button->installEventFilter(this);
        connect(button, &ImageButton::clicked, this, handler);
        return button;
    };
    m_updateButton = makeButton(kUpdate, [this] { startUpdate(); });
    m_paramButton = makeButton(kParam, [this] { openParamWindow(); });
    m_graphButton = makeButton(kGraph, [this] { openGraphWindow(); });
    m_aboutButton = makeButton(kAbout, &MainWindow::showAbout);
    m_closeButton = makeButton(kClose, &MainWindow::close);
    m_minimiseButton = makeButton(kMinimise, &MainWindow::showMinimized);
    const qreal scale = devicePixelRatioF();
    m_closeButton->setFaces(captionButtonFaces(&SkinPainter::closeButton, scale));
    m_minimiseButton->setFaces(captionButtonFaces(&SkinPainter::minimiseButton, scale));
}

// Where the visible controls sit on the skin, in the order they are moved.
void MainWindow::moveControls()
{
    const std::pair<QWidget *, QRect> places[] = {
        {kindButton(kKind2), {65, 173, 12, 12}},  {kindButton(kKind5), {501, 173, 12, 12}},
        {m_version, {300, 315, 150, 20}},         {m_status, {280, 367, 150, 20}},
        {m_hint, {100, 460, 400, 50}},            {m_paramButton, {11, 60, 102, 24}},
        {m_graphButton, {124, 60, 102, 24}},      {m_aboutButton, {495, 60, 102, 24}},
        {m_updateButton, {469, 363, 76, 24}},     {m_closeButton, {545, 0, 40, 19}},
        {m_minimiseButton, {480, 0, 40, 19}},
    };
    for (const auto &[control, place] : places)
        control->setGeometry(place);
}

// The kinds first, as the user's first choice, then Update and the window's
// other buttons. The kinds are one stop: the arrow keys move between them.
void MainWindow::orderTabs()
{
    QWidget *const order[] = {kindButton(kKind2), kindButton(kKind5), m_updateButton, m_paramButton,
                              m_aboutButton,       m_minimiseButton,    m_closeButton};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Every window speaks the language from now on. The texts are shown at once:
// the windows hear of the new catalogues only from the event loop.
void MainWindow::useLanguage(const QString &language)
{
    m_language = language;
    Translations::use(language);
    if (m_textsGeneration != Translations::generation())
        showTexts();
}

// The texts of the catalogues installed, in the skin of the language: the
// Japanese skin for Japanese, the English one for every other language.
void MainWindow::showTexts()
{
    const bool japanese = m_language == Translations::kJapanese;
    m_texts = MainTexts::translated();
    m_textsGeneration = Translations::generation();
    const MainTexts &texts = m_texts;
    const qreal scale = devicePixelRatioF();
    m_background = SkinPainter::background(texts, japanese, scale);

    auto loadLabelButton = [&](ImageButton *button, const QString &label, const QSize &size) {
        button->setFaces([label, size, japanese, scale](ImageButton::Face face) {
            if (face == ImageButton::Face::FocusRing)
                return SkinPainter::labelButtonFocus(size, scale);
            return SkinPainter::labelButton(label, size, japanese, face == ImageButton::Face::Pressed, scale);
        });
    };
    loadLabelButton(m_updateButton, texts.updateButton, SkinPainter::updateButtonSize());
    loadLabelButton(m_paramButton, texts.paramButton, SkinPainter::wideButtonSize());
    loadLabelButton(m_graphButton, texts.graphButton, SkinPainter::wideButtonSize());
    loadLabelButton(m_aboutButton, texts.aboutButton, SkinPainter::wideButtonSize());

    m_updateButton->setText(texts.updateButton);
    nameControls();
    setConnectionStates(m_adaptorState, m_deviceState);
    if (m_updateStatus)
        wordUpdateStatus();

    setFont(WindowFonts::font(12, QFont::Normal, japanese));
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_textsGeneration != Translations::generation())
        showTexts();
    QDialog::changeEvent(event);
}

void MainWindow::chooseLanguage(const QString &language)
{
    if (language == m_language)
        return;
    const QString failure = UserSettings::storeLanguage(language);
    if (!failure.isEmpty()) {
        DialogPlace::messageBox(QMessageBox::Critical, failure, QMessageBox::Ok, this)->exec();
        return;
    }
    useLanguage(language);
}

// Names the controls for assistive technology in the window's language; the
// lamps and the version and status lines are named again as they change.
void MainWindow::nameControls()
{
    const struct
    {
        QWidget *control;
        const MainTexts::Accessible &texts;
    } named[] = {
        {kindButton(kKind2), m_texts.programCardKind},
        {kindButton(kKind5), m_texts.expansionKind},
        {m_updateButton, m_texts.update},
        {m_paramButton, m_texts.param},
        {m_graphButton, m_texts.graph},
        {m_aboutButton, m_texts.about},
        {m_closeButton, m_texts.close},
        {m_minimiseButton, m_texts.minimise},
    };
    for (const auto &n : named) {
        n.control->setAccessibleName(n.texts.name);
        n.control->setAccessibleDescription(n.texts.description);
    }
    setVersionText(m_version->text());
    showStatusLine(m_status->text());
}

QRadioButton *MainWindow::kindButton(int control) const
{
    return m_kindButtons.at(size_t(control - kKind1)).button;
}

// The hint the core chooses for the states shows with the lamps.
void MainWindow::setConnectionStates(ConnectionState adaptorState, ConnectionState deviceState)
{
    m_adaptorState = adaptorState;
    m_deviceState = deviceState;
    showHint();
    m_adaptorLamp->setAccessibleName(
        m_texts.lampName(MainTexts::Lamp::Adaptor, LinkDisplay::isConnected(adaptorState)));
    m_deviceLamp->setAccessibleName(m_texts.lampName(MainTexts::Lamp::Device, LinkDisplay::isConnected(deviceState)));
    const QRect lamps = adaptorLampPlace().united(deviceLampPlace());
    update(lamps.adjusted(-kEdgeWidth, -kEdgeWidth, kEdgeWidth, kEdgeWidth));
}

void MainWindow::showHint()
{
    m_hint->setText(hintText(m_texts, LinkDisplay::hintFor(m_adaptorState, m_deviceState, transferShown())));
}

void MainWindow::setVersionText(const QString &text)
{
    m_version->setText(text);
    m_version->setAccessibleName(m_texts.versionName(text));
}

void MainWindow::setStatusText(const QString &text)
{
    m_updateStatus.reset();
    showStatusLine(text);
    showTransfer();
}

void MainWindow::showUpdateStatus(const UpdateStatus &status)
{
    m_updateStatus = status;
    followTransfer(status);
    wordUpdateStatus();
}

void MainWindow::wordUpdateStatus()
{
    showStatusLine(UpdateStatusText::statusLine(
        *m_updateStatus, UpdateTexts{m_texts.textFinished, m_texts.textSuccess, m_texts.textTransferring}));
    showTransfer();
}

// The transfer is timed as its statuses reach the window: they are handed
// over as they are made, without waiting.
void MainWindow::followTransfer(const UpdateStatus &status)
{
    if (status.stage == UpdateStatus::Stage::Starting || !m_transferClock.isValid())
        m_transferClock.start();
    m_transferMeter.follow(status, m_transferClock.elapsed());
}

bool MainWindow::transferShown() const
{
    return m_updateStatus && LinkDisplay::showsTransfer(*m_updateStatus);
}

void MainWindow::showTransfer()
{
    const bool shown = transferShown();
    if (shown) {
        m_transferBar->setValue(m_transferMeter.hasFinished() ? 100 : m_transferMeter.percent());
        m_transferDetail->setText(m_texts.transferDetail(m_transferMeter));
        m_transferBar->setAccessibleName(m_texts.transferBar);
        m_transferBar->setAccessibleDescription(m_transferDetail->text());
    }
    m_transferBar->setVisible(shown);
    m_transferDetail->setVisible(shown);
    showHint();
}

void MainWindow::showStatusLine(const QString &text)
{
    m_status->setText(text);
    m_status->setAccessibleName(m_texts.statusName(text));
}

void MainWindow::clearStatus()
{
    setStatusText(QString());
}

void MainWindow::showUpdateRunning(bool running)
{
    for (const KindButton &kind : m_kindButtons)
        kind.button->setEnabled(!running && kind.kind != 0);
    m_updateButton->setEnabled(!running);
}

void MainWindow::setSentBytesText(const QString &text)
{
    m_sentBytes->setText(text);
}

// Shown only while there is a problem, so that no empty line is read out.
void MainWindow::setOpenProblem(const QString &text)
{
    m_openProblem->setText(text);
    m_openProblem->setVisible(!text.isEmpty());
}

void MainWindow::showMessage(const QString &text)
{
    // Not modal for the link: the monitor goes on ticking while it is open.
    QMessageBox *box = DialogPlace::messageBox(QMessageBox::NoIcon, text, QMessageBox::Ok, this).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::attachLink(LinkThread *link)
{
    m_link = link;
    LinkWorker *worker = link->worker();
    connect(worker, &LinkWorker::connectionChanged, this, &MainWindow::setConnectionStates);
    connect(worker, &LinkWorker::versionChanged, this, &MainWindow::setVersionText);
    connect(worker, &LinkWorker::messageRequested, this, &MainWindow::showMessage);
    connect(worker, &LinkWorker::openProblemChanged, this, &MainWindow::setOpenProblem);
    connect(worker, &LinkWorker::updateRunningChanged, this, &MainWindow::showUpdateRunning);
    connect(worker, &LinkWorker::statusCleared, this, &MainWindow::clearStatus);
    m_updateHost = std::make_unique<WindowUpdateHost>(this);
    link->setUpdateHost(m_updateHost.get());
}

void MainWindow::detachUpdateHost()
{
    if (m_updateHost)
        m_updateHost->detach();
}

void MainWindow::done(int result)
{
    if (m_link && m_link->isUpdateRunning()) {
        DialogPlace::messageBox(QMessageBox::Information,
                                tr("An update is running. Lumetra can be closed when it has ended."), QMessageBox::Ok,
                                this)
            ->exec();
        return;
    }
    QDialog::done(result);
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    paintLamp(painter, adaptorLampPlace(), m_adaptorState);
    paintLamp(painter, deviceLampPlace(), m_deviceState);
    const auto *kind = qobject_cast<const QRadioButton *>(focusWidget());
    if (kind && kind->parentWidget() == this && kind->hasFocus() && testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(kind->geometry()).adjusted(-3, -3, 3, 3);
        SkinPainter::drawFocusRing(painter, ring, ring.width() / 2);
    }
}

void MainWindow::paintLamp(QPainter &painter, const QRect &lamp, ConnectionState state) const
{
    painter.setPen(Qt::black);
    painter.setBrush(LinkDisplay::isConnected(state) ? kLampOn : kLampOff);
    painter.drawRect(lamp.adjusted(0, 0, -1, -1));
    drawSunkenEdge(painter, lamp.adjusted(-kEdgeWidth, -kEdgeWidth, kEdgeWidth, kEdgeWidth));
}

void MainWindow::chooseKind(int kind)
{
    // The port belongs to a running update until it ends.
    if (m_link && !m_link->chooseKind(kind)) {
        checkKindButton(m_deviceKind);
        return;
    }
    m_deviceKind = kind;
}

QList<QRadioButton *> MainWindow::shownKindButtons() const
{
    QList<QRadioButton *> shown;
    for (const KindButton &kind : m_kindButtons) {
        if (!kind.button->isHidden() && kind.button->isEnabled())
            shown << kind.button;
    }
    return shown;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<ImageButton *>(watched);
    if (button && event->type() == QEvent::KeyPress && enterPressedOn(button, static_cast<QKeyEvent *>(event)))
        return true;
    auto *kind = qobject_cast<QRadioButton *>(watched);
    if (!kind || kind->parentWidget() != this)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (kindKeyPressed(kind, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
        setAttribute(Qt::WA_KeyboardFocusChange, false);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update(kindRingPlace(kind));
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The kind buttons behave as a radio group: an arrow key moves to the next or
// the previous kind, round the group, and chooses it; Space, Enter and Return
// choose the kind that has the focus.
bool MainWindow::kindKeyPressed(QRadioButton *kind, const QKeyEvent *event)
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    update(kindRingPlace(kind));
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepKind(kind, -1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepKind(kind, 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            kind->click();
        return true;
    default:
        return false;
    }
}

// Space is a button's own; Enter and Return press it too, as they would a
// dialog's default button.
bool MainWindow::enterPressedOn(QAbstractButton *button, const QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter || !plain)
        return false;
    if (!event->isAutoRepeat())
        button->click();
    return true;
}

void MainWindow::stepKind(QRadioButton *kind, int step)
{
    const QList<QRadioButton *> kinds = shownKindButtons();
    const int count = int(kinds.size());
    QRadioButton *next = kinds.at((kinds.indexOf(kind) + step + count) % count);
    next->setFocus(Qt::TabFocusReason);
    next->click();
}

QRect MainWindow::kindRingPlace(const QWidget *kind)
{
    return kind->geometry().adjusted(-4, -4, 4, 4);
}

void MainWindow::checkKindButton(int kind)
{
    if (kind == 0) {
        m_kindGroup->setExclusive(false);
        for (const KindButton &button : m_kindButtons)
            button.button->setChecked(false);
        m_kindGroup->setExclusive(true);
        return;
    }
    for (const KindButton &button : m_kindButtons) {
        if (button.kind == kind)
            button.button->setChecked(true);
    }
}

void MainWindow::startUpdate()
{
    if (m_link)
        m_link->startUpdate();
}

// The window opens afresh each time: its lists start empty, its file stays.
void MainWindow::openParamWindow(const QString &file)
{
    ParamWindow &window = paramWindow();
    if (!file.isEmpty())
        window.setCurrentFile(file);
    window.open();
    if (!file.isEmpty())
        window.read();
}

void MainWindow::openGraphWindow(const QStringList &logs)
{
    graphWindow().openWith(logs);
}

// Made when first opened rather than with the main window, which then shows
// sooner; once made, each keeps its file and settings as long as the main window.
ParamWindow &MainWindow::paramWindow()
{
    if (!m_paramWindow)
        m_paramWindow = std::make_unique<ParamWindow>(this);
    return *m_paramWindow;
}

GraphWindow &MainWindow::graphWindow()
{
    if (!m_graphWindow)
        m_graphWindow = std::make_unique<GraphWindow>(this);
    return *m_graphWindow;
}

void MainWindow::showAbout()
{
    AboutDialog about(this);
    DialogPlace::centreOn(about, this);
    about.exec();
}

// A press on the body, not on a control, drags the window: the window
// manager moves it where it can, else the window follows the mouse itself.
void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // The mouse is in use: the focus ring goes until a key is pressed.
    if (testAttribute(Qt::WA_KeyboardFocusChange)) {
        setAttribute(Qt::WA_KeyboardFocusChange, false);
        update();
    }
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    else
        QDialog::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(MainTexts::aboutMenuText(), this, &MainWindow::showAbout);
    menu.addSeparator();
    auto *languages = new QActionGroup(&menu);
    for (const LanguageSetting::Choice &choice : LanguageSetting::choices()) {
        QAction *action = menu.addAction(choice.name, this, [this, code = choice.code] { chooseLanguage(code); });
        action->setActionGroup(languages);
        action->setCheckable(true);
        action->setChecked(choice.code == m_language);
    }
    menu.exec(event->globalPos());
}
