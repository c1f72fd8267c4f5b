/*
 * Builds the skinned, frameless main window and keeps it in step with the link. Each control is
 * created once and named by its numeric id, so later code finds it with control(id), moves it from
 * kPlaces and sets its text per language. ApplyLanguage redraws the background and the label
 * buttons. The paint event draws that background, then both lamps from the stored states, then
 * brings the hint up to date. The worker drives the window through the slots connected in
 * AttachLink, and kind choices and update clicks go back to the link, which may refuse them.
 */
#include "windows/main/CLumetraDlg.h"

#include "windows/main/BitmapButton.h"
#include "windows/main/CAboutDlg.h"
#include "windows/main/DialogUnits.h"
#include "core/app/LanguageSetting.h"
#include "core/link/LinkDisplay.h"
#include "core/link/LinkThread.h"
#include "core/link/LinkWorker.h"
#include "core/app/MainTexts.h"
#include "render/SkinPainter.h"
#include "windows/main/WindowUpdateHost.h"
#include "windows/common/FittedLabel.h"
#include "render/WindowFonts.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

namespace {
// Ids double as object names; control() looks a widget up by the decimal text of its id, so each
// id must be unique among the window's children.
enum Control {
    kKind1 = 1000, kKind2 = 1001, kKind3 = 1002, kKind4 = 1003, kKind5 = 1004,
    kStatus = 1005, kUpdate = 1006, kVersion = 1007, kHint = 1008, kSentBytes = 1010,
    kDeviceSelection = 1011, kProgramCard = 1012, kExpansion = 1013, kConnectState = 1014,
    kDeviceVersion = 1015, kUpdateState = 1016, kUsbConnect = 1017, kDeviceConnect = 1018,
    kParam = 1056, kGraph = 1057, kAbout = 1058, kClose = 1059, kMinimise = 1060,
};

// Below the hint, in the lower frame of the skin.
const QRect kOpenProblemPlace(100, 512, 400, 40);

// One entry of kPlaces: a control id and its pixel rectangle on the skin.
struct Place
{
    int control;
    QRect rect;
};

// Where the visible controls sit on the skin, in the order they are moved.
const Place kPlaces[] = {
    {kKind2, {65, 173, 12, 12}},   {kKind5, {501, 173, 12, 12}},  {kVersion, {300, 315, 150, 20}},
    {kStatus, {280, 367, 150, 20}}, {kHint, {100, 460, 400, 50}},  {kParam, {11, 60, 102, 24}},
    {kGraph, {124, 60, 102, 24}},  {kAbout, {495, 60, 102, 24}},  {kUpdate, {469, 363, 76, 24}},
    {kClose, {545, 0, 40, 19}},    {kMinimise, {480, 0, 40, 19}},
};

// Lamp fill colours: green while LinkDisplay counts the state as connected, red otherwise.
const QColor kLampOn(0, 255, 0);
const QColor kLampOff(255, 0, 0);
const QColor kEdgeShadow(128, 128, 128);
const QColor kEdgeHighlight(255, 255, 255);
const QColor kEdgeDarkShadow(64, 64, 64);
const QColor kEdgeLight(212, 208, 200);

// The sunken edge is two pixels wide and lies around the lamp, so that the
// lamp keeps its black outline.
constexpr int kEdgeWidth = 2;

// Places of the controls that never show, in units of the 8-point font the
// window's template was laid out with.
QRect templatePlace(const QRect &units)
{
    // The application font at 8 points sets the unit size, so these hidden places follow the
    // application font, not the window's own.
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    return DialogUnits(font).toPixels(units);
}

// Draws a one-pixel frame inside r. The top and left lines stop one pixel short, so the
// bottom-right colour owns both far corners. For a 24x24 rectangle at 0,0, the top row covers x 0
// to 22 and the bottom row x 0 to 23 at y 23.
void drawEdgeRing(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

// An outer ring of shadow over highlight and an inner ring of dark shadow over light make a
// two-pixel sunken frame.
void drawSunkenEdge(QPainter &p, const QRect &r)
{
    drawEdgeRing(p, r, kEdgeShadow, kEdgeHighlight);
    drawEdgeRing(p, r.adjusted(1, 1, -1, -1), kEdgeDarkShadow, kEdgeLight);
}
}

CLumetraDlg::CLumetraDlg(QWidget *parent)
    : QDialog(parent)
{
    // Frameless, so the skin draws the whole window, including its own close and minimise buttons.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Lumetra"));
    setFixedSize(SkinPainter::backgroundSize());
    // The background pixmap covers every pixel, so Qt need not clear the window before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    m_hIcon = QIcon(QPixmap::fromImage(SkinPainter::icon()));
    // Controls must exist before OnInitDialog, which loads their bitmaps and moves them by id.
    createControls();
    OnInitDialog();
}

CLumetraDlg::~CLumetraDlg() = default;

void CLumetraDlg::createControls()
{
    createKindButtons();
    createTexts();
    createHiddenControls();
    createBitmapButtons();
}

void CLumetraDlg::createKindButtons()
{
    struct KindButton
    {
        int id;
        const char *caption;
        QRect templateUnits;
        void (CLumetraDlg::*handler)();
    };
    // Entries with an empty template place (kinds 2 and 5) stay visible and are placed from
    // kPlaces. The others are put at their template place and hidden.
    const KindButton buttons[] = {
        {kKind1, "VEX1", {21, 29, 34, 10}, &CLumetraDlg::OnKind1},
        {kKind2, "", {}, &CLumetraDlg::OnKind2},
        {kKind3, "SOLTRAX", {85, 89, 48, 10}, &CLumetraDlg::OnKind3},
        {kKind4, "MIRDA", {85, 103, 34, 10}, &CLumetraDlg::OnKind4},
        {kKind5, "", {}, &CLumetraDlg::OnKind5},
    };
    // A QButtonGroup is exclusive by default, so checking one kind unchecks the rest.
    auto *group = new QButtonGroup(this);
    for (const KindButton &kind : buttons) {
        auto *radio = new QRadioButton(QString::fromLatin1(kind.caption), this);
        radio->setObjectName(QString::number(kind.id));
        group->addButton(radio);
        connect(radio, &QRadioButton::clicked, this, kind.handler);
        // A default-constructed QRect is null, which marks the entries that kPlaces positions.
        if (!kind.templateUnits.isNull()) {
            radio->setGeometry(templatePlace(kind.templateUnits));
            radio->hide();
        }
    }
}

void CLumetraDlg::createTexts()
{
    auto makeText = [this](int id, Qt::Alignment alignment) {
        auto *label = new FittedLabel(this);
        label->setObjectName(QString::number(id));
        label->setAlignment(alignment);
        return label;
    };
    // Status and version are centred single lines. The hint wraps and starts top-left within its
    // 400x50 place.
    m_status = makeText(kStatus, Qt::AlignCenter);
    m_version = makeText(kVersion, Qt::AlignCenter);
    m_hint = makeText(kHint, Qt::AlignLeft | Qt::AlignTop);
    m_hint->setWordWrap(true);
    m_openProblem = new FittedLabel(this);
    m_openProblem->setObjectName(QStringLiteral("openProblem"));
    m_openProblem->setWordWrap(true);
    m_openProblem->setGeometry(kOpenProblemPlace);
    // Only the size is its own; the face follows the window's language.
    QFont small;
    small.setPixelSize(11);
    m_openProblem->setFont(small);
}

void CLumetraDlg::createHiddenControls()
{
    // Hidden controls still hold texts through setControlText, so they stay reachable by id.
    auto *sentBytes = new QLineEdit(this);
    sentBytes->setObjectName(QString::number(kSentBytes));
    sentBytes->setReadOnly(true);
    sentBytes->setGeometry(templatePlace(QRect(186, 146, 41, 12)));
    sentBytes->hide();

    // Ids kDeviceSelection to kUpdateState run from 1011 to 1016, which gives six hidden group
    // boxes.
    for (int id = kDeviceSelection; id <= kUpdateState; ++id) {
        auto *box = new QGroupBox(this);
        box->setObjectName(QString::number(id));
        box->hide();
    }
    for (int id : {kUsbConnect, kDeviceConnect}) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::number(id));
        label->hide();
    }
}

void CLumetraDlg::createBitmapButtons()
{
    // Each button is named by its id, so kPlaces and setControlText can find it, and its click is
    // connected to the given handler.
    auto makeButton = [this](int id, void (CLumetraDlg::*handler)()) {
        auto *button = new BitmapButton(this);
        button->setObjectName(QString::number(id));
        connect(button, &BitmapButton::clicked, this, handler);
        return button;
    };
    m_btnUpdate = makeButton(kUpdate, &CLumetraDlg::OnUpdate);
    m_btnParam = makeButton(kParam, &CLumetraDlg::OnParamButton);
    m_btnGraph = makeButton(kGraph, &CLumetraDlg::OnGraphButton);
    m_btnAbout = makeButton(kAbout, &CLumetraDlg::OnAboutButton);
    m_btnClose = makeButton(kClose, &CLumetraDlg::OnCloseButton);
    m_btnMinimise = makeButton(kMinimise, &CLumetraDlg::OnMinimiseButton);
}

void CLumetraDlg::OnInitDialog()
{
    setWindowIcon(m_hIcon);
    // The stored language is read before anything is drawn, since the background and label buttons
    // carry its texts.
    m_language = LanguageSetting::read();
    ApplyLanguage(LanguageSetting::isJapanese(m_language));

    // Built from two inclusive corners, (55,310) to (74,329) is 20 by 20. m_lampBoth spans both
    // lamps, 20 wide by 70 high, and only bounds their repaints.
    m_lampAdaptor = QRect(QPoint(55, 310), QPoint(74, 329));
    m_lampDevice = QRect(QPoint(55, 360), QPoint(74, 379));
    m_lampBoth = QRect(QPoint(55, 310), QPoint(74, 379));

    // Images are made at the screen's pixel ratio so they stay sharp on scaled displays.
    const qreal scale = devicePixelRatioF();
    m_btnClose->LoadBitmaps(SkinPainter::closeButton(false, scale), SkinPainter::closeButton(true, scale));
    m_btnMinimise->LoadBitmaps(SkinPainter::minimiseButton(false, scale),
                               SkinPainter::minimiseButton(true, scale));
    // Moving comes after the bitmaps are loaded and overrides any size taken from them.
    moveControls();
    // Only the button is hidden. OpenGraphWindow still opens the graph window.
    m_btnGraph->hide();
}

void CLumetraDlg::moveControls()
{
    // Every id in kPlaces names a control made in createControls, so control() finds each one
    // here.
    for (const Place &place : kPlaces)
        control(place.control)->setGeometry(place.rect);
}

void CLumetraDlg::ApplyLanguage(bool japanese)
{
    const MainTexts texts = MainTexts::forLanguage(japanese);
    const qreal scale = devicePixelRatioF();
    // The background is redrawn with the language's texts drawn into it, and a new language needs
    // a new pixmap.
    m_background = SkinPainter::background(texts, japanese, scale);

    auto loadLabelButton = [&](BitmapButton *button, const QString &label, const QSize &size) {
        button->LoadBitmaps(SkinPainter::labelButton(label, size, japanese, false, scale),
                            SkinPainter::labelButton(label, size, japanese, true, scale));
    };
    loadLabelButton(m_btnUpdate, texts.updateButton, SkinPainter::updateButtonSize());
    loadLabelButton(m_btnParam, texts.paramButton, SkinPainter::wideButtonSize());
    loadLabelButton(m_btnGraph, texts.graphButton, SkinPainter::wideButtonSize());
    loadLabelButton(m_btnAbout, texts.aboutButton, SkinPainter::wideButtonSize());

    // These controls are hidden or draw no text, so their texts only keep them in step with the
    // language.
    setControlText(kDeviceSelection, texts.deviceSelection);
    setControlText(kProgramCard, texts.programCard);
    setControlText(kExpansion, texts.expansion);
    setControlText(kConnectState, texts.connectState);
    setControlText(kDeviceVersion, texts.deviceVersion);
    setControlText(kUpdateState, texts.updateState);
    setControlText(kUsbConnect, texts.usbConnect);
    setControlText(kDeviceConnect, texts.deviceConnect);
    setControlText(kUpdate, texts.updateButton);

    m_hintNoAdaptor = texts.hintNoAdaptor;
    m_hintNoDevice = texts.hintNoDevice;
    m_hintReady = texts.hintReady;
    m_textFinished = texts.textFinished;
    m_textSuccess = texts.textSuccess;
    m_textTransferring = texts.textTransferring;

    // The font is set last. Child labels that have no font of their own take its face, and
    // m_openProblem keeps only its pixel size.
    setFont(WindowFonts::font(12, QFont::Normal, japanese));
}

QWidget *CLumetraDlg::control(int id) const
{
    // Only direct children are searched. An unknown id gives nullptr, which the qobject_cast calls
    // in setControlText pass over without effect.
    return findChild<QWidget *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CLumetraDlg::setControlText(int id, const QString &text)
{
    QWidget *widget = control(id);
    // The type decides which text call applies. Group boxes take a title, labels and buttons take
    // their text, and other widgets are left unchanged.
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
}

void CLumetraDlg::setConnectionStates(ConnectionState adaptor, ConnectionState device)
{
    // Only the lamps' area plus the edge width is repainted. For example, m_lampBoth
    // (55,310)-(74,379) grows to (53,308)-(76,381), which is 24 by 74 pixels.
    m_adaptorState = adaptor;
    m_deviceState = device;
    // The hint follows the lamps on their repaint.
    update(m_lampBoth.adjusted(-kEdgeWidth, -kEdgeWidth, kEdgeWidth, kEdgeWidth));
}

void CLumetraDlg::setVersionText(const QString &text)
{
    m_version->setText(text);
}

void CLumetraDlg::setStatusText(const QString &text)
{
    m_status->setText(text);
}

void CLumetraDlg::setSentBytesText(const QString &text)
{
    setControlText(kSentBytes, text);
}

void CLumetraDlg::setOpenProblem(const QString &text)
{
    m_openProblem->setText(text);
}

void CLumetraDlg::showMessage(const QString &text)
{
    // Not modal for the link: the monitor goes on ticking while it is open.
    auto *box = new QMessageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void CLumetraDlg::AttachLink(LinkThread *link)
{
    // Stored so that done(), chooseKind and OnUpdate can ask the link. While it is null, those
    // calls only record or pass through.
    m_link = link;
    LinkWorker *worker = link->worker();
    connect(worker, &LinkWorker::connectionChanged, this, &CLumetraDlg::setConnectionStates);
    connect(worker, &LinkWorker::versionChanged, this, &CLumetraDlg::setVersionText);
    connect(worker, &LinkWorker::messageRequested, this, &CLumetraDlg::showMessage);
    connect(worker, &LinkWorker::openProblemChanged, this, &CLumetraDlg::setOpenProblem);
    // The window owns the host and hands the link a plain pointer, so the link must end before the
    // window is destroyed.
    m_updateHost = std::make_unique<WindowUpdateHost>(this);
    link->setUpdateHost(m_updateHost.get());
}

void CLumetraDlg::detachUpdateHost()
{
    // Does nothing if AttachLink was never called.
    if (m_updateHost)
        m_updateHost->detach();
}

void CLumetraDlg::done(int result)
{
    // close() reaches done() through QDialog's reject(), so returning here keeps the window open
    // for the close button and Escape alike.
    if (m_link && m_link->isUpdateRunning()) {
        QMessageBox::information(this, QCoreApplication::applicationName(),
                                 tr("An update is running. Lumetra can be closed when it has ended."));
        return;
    }
    QDialog::done(result);
}

void CLumetraDlg::paintEvent(QPaintEvent *)
{
    // Order matters: background first, then the lamps over it, then the hint, which follows the
    // states just drawn.
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    paintLamp(painter, m_lampAdaptor, m_adaptorState);
    paintLamp(painter, m_lampDevice, m_deviceState);
    showHint();
}

void CLumetraDlg::paintLamp(QPainter &painter, const QRect &lamp, ConnectionState state) const
{
    painter.setPen(Qt::black);
    painter.setBrush(LinkDisplay::isConnected(state) ? kLampOn : kLampOff);
    // The rectangle is drawn one pixel smaller because the one-pixel pen adds its right and bottom
    // edges, so the black outline ends at the lamp's own last pixel. The sunken edge lies two
    // pixels outside it.
    painter.drawRect(lamp.adjusted(0, 0, -1, -1));
    drawSunkenEdge(painter, lamp.adjusted(-kEdgeWidth, -kEdgeWidth, kEdgeWidth, kEdgeWidth));
}

void CLumetraDlg::showHint()
{
    QString hint;
    // The hint stays empty for any value the three cases do not name.
    switch (LinkDisplay::hintFor(m_adaptorState, m_deviceState)) {
    case LinkDisplay::Hint::NoAdaptor:
        hint = m_hintNoAdaptor;
        break;
    case LinkDisplay::Hint::NoDevice:
        hint = m_hintNoDevice;
        break;
    case LinkDisplay::Hint::Ready:
        hint = m_hintReady;
        break;
    }
    // The text is set only when it changes, since setText from inside a paint event would
    // otherwise schedule needless repaints on every paint.
    if (m_hint->text() != hint)
        m_hint->setText(hint);
}

void CLumetraDlg::chooseKind(int kind)
{
    // The port belongs to a running update until it ends.
    if (m_link && !m_link->chooseKind(kind)) {
        checkKindButton(m_deviceKind);
        return;
    }
    m_deviceKind = kind;
}

void CLumetraDlg::checkKindButton(int kind)
{
    auto *group = findChild<QButtonGroup *>();
    // An exclusive group never lets all its buttons be unchecked, so exclusivity is switched off
    // while clearing.
    if (kind == 0) {
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control(kKind1 + kind - 1))) {
        button->setChecked(true);
    }
}

// Each radio button passes its 1-based kind number.
void CLumetraDlg::OnKind1() { chooseKind(1); }
void CLumetraDlg::OnKind2() { chooseKind(2); }
void CLumetraDlg::OnKind3() { chooseKind(3); }
void CLumetraDlg::OnKind4() { chooseKind(4); }
void CLumetraDlg::OnKind5() { chooseKind(5); }

void CLumetraDlg::OnUpdate()
{
    // A second click while an update runs is ignored: the running one owns the port.
    if (m_link)
        m_link->startUpdate();
}

void CLumetraDlg::OnParamButton()
{
    // The window's language is passed on before the parameter window is shown.
    m_paramDlg.setLanguage(m_language);
    m_paramDlg.DoModal();
}

void CLumetraDlg::OpenParamWindow(const QString &file)
{
    if (!file.isEmpty()) {
        m_paramDlg.setCurrentFile(file);
        // Queued rather than called, so the read runs from an event loop after OnParamButton has
        // opened the window.
        QTimer::singleShot(0, &m_paramDlg, &CDataShowDlg::OnRead);
    }
    OnParamButton();
}

void CLumetraDlg::OnGraphButton()
{
    m_graphDlg.DoModal();
}

void CLumetraDlg::OpenGraphWindow(const QStringList &logs)
{
    // Logs fill slots 1 and 2 in order. With three logs the third is ignored, and with none the
    // window opens empty.
    for (int slot = 1; slot <= 2 && slot <= logs.size(); ++slot)
        m_graphDlg.LoadLog(slot, logs[slot - 1]);
    OnGraphButton();
}

void CLumetraDlg::OnAboutButton()
{
    // A local box, run with exec() until OK closes it.
    CAboutDlg about(this);
    about.exec();
}

void CLumetraDlg::OnCloseButton()
{
    // Goes through done(), so it is refused while an update runs.
    close();
}

void CLumetraDlg::OnMinimiseButton()
{
    showMinimized();
}

// A press on the body, not on a control, drags the window: the window
// manager moves it where it can, else the window follows the mouse itself.
void CLumetraDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // startSystemMove() returns false where the window manager cannot move the window, and the
    // window then moves itself.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // Example: with the window at (100,100) and a press at global (130,110), the offset is
    // (30,10). A move to (200,150) then places the window at (170,140).
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void CLumetraDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    else
        QDialog::mouseMoveEvent(event);
}

void CLumetraDlg::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button's release ends a drag that it began.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CLumetraDlg::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // The context menu offers the about box as its one item.
    menu.addAction(MainTexts::aboutMenuText(), this, &CLumetraDlg::OnAboutButton);
    menu.exec(event->globalPos());
}
