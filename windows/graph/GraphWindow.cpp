#include "windows/graph/GraphWindow.h"

#include "windows/graph/GraphButton.h"
#include "core/graph/GraphLayout.h"
#include "render/GraphPainter.h"
#include "windows/common/FileDialogs.h"
#include "windows/common/FittedLabel.h"
#include "render/WindowFonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>

namespace {
QStringList localPaths(const QMimeData *mime)
{
    QStringList paths;
    if (!mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

QLabel *colourKey(const QString &name, const QColor &colour, const QRect &place, QWidget *parent)
{
    auto *key = new QLabel(parent);
    key->setObjectName(name);
    key->setAutoFillBackground(true);
    QPalette palette = key->palette();
    palette.setColor(QPalette::Window, colour);
    key->setPalette(palette);
    key->setGeometry(place);
    return key;
}
}

GraphWindow::GraphWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Graph"));
    // The 8-point dialog font the places were laid out with.
    setFont(WindowFonts::font(11));
    setFixedSize(GraphLayout::clientSize());
    setAcceptDrops(true);
    createPlotBoxes();
    createButtons();
    createFileRows();
    createGridBox();
    createChannelChoices();
    nameControls();
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::createPlotBoxes()
{
    // The group boxes only mark where the plots go; they are never shown.
    for (int plot = 1; plot <= 2; ++plot) {
        auto *box = new QGroupBox(this);
        box->setObjectName(QString::number(1019 + plot));
        box->setGeometry(GraphLayout::plotBox(plot));
        box->hide();
        m_plotBoxes[plot - 1] = box;
    }
}

void GraphWindow::createButtons()
{
    const auto button = [this](int id, const QString &caption, const QRect &place) {
        auto *b = new GraphButton(caption, this);
        b->setObjectName(QString::number(id));
        b->setGeometry(place);
        return b;
    };
    const QStringList captions{QStringLiteral("Throttle"), QStringLiteral("ESC Temperature"),
                               QStringLiteral("Motor Temperature"), QStringLiteral("Voltage"),
                               QStringLiteral("Motor Speed")};
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        auto *b = button(LogChannel::row(row).buttonId, captions[row - 1], QRect(45 + 118 * (row - 1), 24, 96, 18));
        connect(b, &QAbstractButton::clicked, this, [this, row] { setUpChannel(row); });
        // Only Throttle is offered here; the channel choices under the plots do the rest.
        b->setVisible(row == 1);
    }
    connect(button(1055, QStringLiteral("OPEN"), QRect(316, 390, 56, 18)), &QAbstractButton::clicked, this,
            [this] { openLog(1); });
    connect(button(1056, QStringLiteral("OPEN"), QRect(316, 415, 56, 18)), &QAbstractButton::clicked, this,
            [this] { openLog(2); });
    connect(button(1057, QStringLiteral("Compare"), QRect(386, 415, 56, 18)), &QAbstractButton::clicked, this,
            &GraphWindow::compare);
    connect(button(1054, QStringLiteral("Next"), QRect(551, 389, 56, 18)), &QAbstractButton::clicked, this,
            &GraphWindow::next);
}

void GraphWindow::createFileRows()
{
    colourKey(QStringLiteral("1058"), QColor(255, 0, 0), QRect(30, 390, 20, 20), this);
    colourKey(QStringLiteral("1059"), QColor(0, 0, 255), QRect(30, 415, 20, 20), this);
    for (int log = 1; log <= 2; ++log) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::number(1009 + log));
        edit->setReadOnly(true);
        edit->setGeometry(50, log == 1 ? 390 : 415, 250, 20);
        m_pathEdits[log - 1] = edit;
    }
}

void GraphWindow::createGridBox()
{
    m_gridBox = new QCheckBox(this);
    m_gridBox->setObjectName(QStringLiteral("1060"));
    m_gridBox->setGeometry(386, 390, 13, 13);
    // Qt repaints nothing on its own when a window is uncovered, so a grid
    // that waited for the next redraw could wait until the window closes.
    connect(m_gridBox, &QCheckBox::toggled, this, qOverload<>(&QWidget::update));

    auto *label = new FittedLabel(QStringLiteral("Grid"), this);
    label->setObjectName(QStringLiteral("1061"));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setGeometry(400, 390, 30, 13);
}

void GraphWindow::createChannelChoices()
{
    for (int plot = 1; plot <= 2; ++plot) {
        auto *choice = new QComboBox(this);
        choice->setObjectName(QString::number(1061 + plot));
        for (int row = 1; row <= LogChannel::kRowCount; ++row)
            choice->addItem(LogChannel::row(row).titleText(), row);
        choice->setCurrentIndex(m_model.plotChannel(plot) - 1);
        const QRect box = m_plotBoxes[plot - 1]->geometry();
        choice->setGeometry(box.x(), box.bottom() + 28, 180, 22);
        connect(choice, qOverload<int>(&QComboBox::activated), this,
                [this, plot](int index) { choosePlotChannel(plot, index); });
        m_channelChoices[plot - 1] = choice;
    }
}

// What assistive technology says of the controls; the window's texts are
// English in both languages, and so are these.
void GraphWindow::nameControls()
{
    const struct
    {
        const char *control;
        const char *name;
        const char *description;
    } names[] = {
        {"1048", "Throttle", ""},
        {"1055", "Open log 1", "Chooses the data log drawn in red"},
        {"1056", "Open log 2", "Chooses the data log drawn in blue"},
        {"1057", "Compare", "Lays the two logs over each other when they were recorded alike"},
        {"1054", "Next", ""},
        {"1010", "Log 1 file", ""},
        {"1011", "Log 2 file", ""},
        {"1058", "Log 1 colour: red", ""},
        {"1059", "Log 2 colour: blue", ""},
        {"1060", "Grid", "Draws a grid over the plots"},
        // On Linux a list's name is its current entry; the description says what it is for.
        {"1062", "Left plot channel", "The channel the left plot shows"},
        {"1063", "Right plot channel", "The channel the right plot shows"},
    };
    for (const auto &n : names) {
        auto *widget = findChild<QWidget *>(QLatin1String(n.control), Qt::FindDirectChildrenOnly);
        widget->setAccessibleName(QLatin1String(n.name));
        widget->setAccessibleDescription(QLatin1String(n.description));
    }
    findChild<QLabel *>(QStringLiteral("1061"))->setBuddy(m_gridBox);
}

bool GraphWindow::loadLog(int log, const QString &path)
{
    m_pathEdits[log == 2 ? 1 : 0]->setText(QDir::toNativeSeparators(path));
    const bool loaded = m_model.loadLog(log, path) == LogSlot::Loaded;
    if (!loaded)
        showMessage(GraphModel::readFileErrorText(), QMessageBox::Critical);
    // Either log shows at once: nothing else would repaint the window.
    update();
    return loaded;
}

void GraphWindow::done(int result)
{
    m_model.closeLogs();
    for (QLineEdit *edit : m_pathEdits)
        edit->clear();
    QDialog::done(result);
}

void GraphWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const std::array<PlotGeometry::Area, 2> areas{GraphLayout::areaOf(m_plotBoxes[0]->geometry()),
                                                  GraphLayout::areaOf(m_plotBoxes[1]->geometry())};
    GraphPainter::paintPlots(painter, m_model.redraw(areas, m_gridBox->isChecked()));
}

void GraphWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_model.planDrop(localPaths(event->mimeData())).isEmpty())
        event->acceptProposedAction();
}

void GraphWindow::dropEvent(QDropEvent *event)
{
    const auto plan = m_model.planDrop(localPaths(event->mimeData()));
    if (plan.isEmpty())
        return;
    event->acceptProposedAction();
    for (const auto &[log, path] : plan)
        loadLog(log, path);
}

QString GraphWindow::chooseLogFile()
{
    return FileDialogs::chosenFile(*FileDialogs::make(this, FileDialogs::Purpose::Open,
                                                      QStringLiteral("config Files (*.log)|*.log"),
                                                      QStringLiteral("*.log")));
}

void GraphWindow::showMessage(const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
    box.exec();
}

void GraphWindow::setUpChannel(int row)
{
    m_model.setUpChannel(row);
    // Every redraw sets each plot's own channel up again, so the set-up
    // shows nothing by itself; rows 3 to 5 ask for that redraw at once.
    if (row > 2)
        update();
}

void GraphWindow::next()
{
    m_model.next();
    update();
}

void GraphWindow::openLog(int log)
{
    const QString path = chooseLogFile();
    if (!path.isEmpty())
        loadLog(log, path);
}

void GraphWindow::compare()
{
    const GraphModel::CompareResult result = m_model.compare();
    if (result != GraphModel::Compared) {
        showMessage(GraphModel::compareMessage(result), QMessageBox::NoIcon);
        return;
    }
    update();
}

void GraphWindow::choosePlotChannel(int plot, int index)
{
    m_model.setPlotChannel(plot, m_channelChoices[plot - 1]->itemData(index).toInt());
    update();
}
