/*
 * Builds the Graph dialog at the fixed places given by GraphLayout and forwards what the user does
 * to its GraphModel. Buttons, lists and drops load logs or choose channels, while mouse, wheel and
 * key actions change the model's view and then repaint. paintEvent renders both plots into
 * m_paintedImage only when the plots key or the background differs from the last rendering.
 * Otherwise it redraws that image with the readout on top. Controls are named by numbers that
 * nameControls looks up. Messages and file choices go through virtual methods.
 */
#include "windows/graph/GraphWindow.h"

#include "core/common/FileFilter.h"
#include "core/common/SafeSave.h"
#include "core/graph/GraphLayout.h"
#include "core/graph/LogCsv.h"
#include "core/graph/PlotCaption.h"
#include "render/GraphButtonFace.h"
#include "render/GraphPainter.h"
#include "windows/common/DialogPlace.h"
#include "windows/common/FileDialogs.h"
#include "windows/common/FittedLabel.h"
#include "windows/common/ImageButton.h"
#include "render/WindowFonts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <functional>

namespace {
// Only local files are kept; other URLs are skipped. Data without URLs gives an empty list.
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

// The filled background is the swatch. The parent owns the label, so callers may ignore the
// result.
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
    // The size is fixed because every control sits at a fixed place from GraphLayout.
    setFixedSize(GraphLayout::clientSize());
    setAcceptDrops(true);
    // The cursor follows the pointer over the plots without a button held.
    setMouseTracking(true);
    // The plots' image and the strip under it cover the whole window, so
    // nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The create steps must come before nameControls, which looks each control up by name.
    createPlotBoxes();
    createButtons();
    createFileRows();
    createGridBox();
    createChannelChoices();
    createViewActions();
    createExportActions();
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
        // plotAreas reads these boxes' geometry, so they must exist before any paint or mouse
        // event.
        m_plotBoxes[plot - 1] = box;
    }
}

void GraphWindow::createButtons()
{
    // The buttons are reached with Tab only, and show no focus ring.
    const auto button = [this](int id, const QString &caption, const QRect &place) {
        auto *b = new ImageButton(this);
        b->setObjectName(QString::number(id));
        b->setText(caption);
        // A click cannot take the focus, so ImageButton's press handling leaves the focus where it
        // was.
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(place);
        // Caption and size are captured by value because faces are drawn later, when the button
        // first shows them.
        b->setFaces([caption, size = place.size()](ImageButton::Face face) {
            if (face == ImageButton::Face::FocusRing)
                return QPixmap();
            return QPixmap::fromImage(GraphButtonFace::face(caption, size, face == ImageButton::Face::Pressed));
        });
        return b;
    };
    const QStringList captions{QStringLiteral("Throttle"), QStringLiteral("ESC Temperature"),
                               QStringLiteral("Motor Temperature"), QStringLiteral("Voltage"),
                               QStringLiteral("Motor Speed")};
    // Rows run from 1 to kRowCount while captions is indexed from 0, so it must hold kRowCount
    // entries.
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        auto *b = button(LogChannel::row(row).buttonId, captions[row - 1], GraphLayout::channelButton(row));
        connect(b, &QAbstractButton::clicked, this, [this, row] { choosePlotChannel(1, row); });
        // Each puts its channel in the left plot. Only Throttle is offered
        // here; the channel lists under the plots do the rest.
        b->setVisible(row == 1);
    }
    // OPEN, Compare and Next get ids 1054 to 1057, which nameControls uses to find them.
    connect(button(1055, QStringLiteral("OPEN"), GraphLayout::openButton(1)), &QAbstractButton::clicked, this,
            [this] { openLog(1); });
    connect(button(1056, QStringLiteral("OPEN"), GraphLayout::openButton(2)), &QAbstractButton::clicked, this,
            [this] { openLog(2); });
    connect(button(1057, QStringLiteral("Compare"), GraphLayout::compareButton()), &QAbstractButton::clicked, this,
            &GraphWindow::compare);
    connect(button(1054, QStringLiteral("Next"), GraphLayout::nextButton()), &QAbstractButton::clicked, this,
            &GraphWindow::next);
}

void GraphWindow::createFileRows()
{
    // Each key shows its log's curve colour.
    for (int log = 1; log <= 2; ++log) {
        // The keys are named 1058 and 1059. PlotGeometry's colour integer is read as a QRgb.
        colourKey(QString::number(1057 + log), QColor::fromRgb(QRgb(PlotGeometry::logColour(log))),
                  GraphLayout::colourKey(log), this);
    }
    for (int log = 1; log <= 2; ++log) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::number(1009 + log));
        edit->setReadOnly(true);
        edit->setGeometry(GraphLayout::pathEdit(log));
        m_pathEdits[log - 1] = edit;
    }
}

void GraphWindow::createGridBox()
{
    m_gridBox = new QCheckBox(this);
    m_gridBox->setObjectName(QStringLiteral("1060"));
    m_gridBox->setGeometry(GraphLayout::gridBox());
    // Qt repaints nothing on its own when a window is uncovered, so a grid
    // that waited for the next redraw could wait until the window closes.
    connect(m_gridBox, &QCheckBox::toggled, this, qOverload<>(&QWidget::update));

    m_gridLabel = new FittedLabel(QStringLiteral("Grid"), this);
    m_gridLabel->setObjectName(QStringLiteral("1061"));
    m_gridLabel->setGeometry(GraphLayout::gridLabel());
    // This sets m_look and the label's text colour before the first paint. changeEvent does it
    // again when the palette changes.
    takeWindowColour();
}

void GraphWindow::createChannelChoices()
{
    for (int plot = 1; plot <= 2; ++plot) {
        auto *choice = new QComboBox(this);
        // Named 1062 and 1063. Each item carries its row as data, so an item's index is its row
        // minus 1.
        choice->setObjectName(QString::number(1061 + plot));
        for (int row = 1; row <= LogChannel::kRowCount; ++row)
            choice->addItem(LogChannel::row(row).titleText(), row);
        // The model's 1-based channel becomes a 0-based index: channel 3 selects the third item.
        choice->setCurrentIndex(m_model.plotChannel(plot) - 1);
        choice->setGeometry(GraphLayout::channelChoice(plot));
        // activated fires only on a user's choice, not on setCurrentIndex, so choosePlotChannel
        // setting the index back does not call itself again.
        connect(choice, qOverload<int>(&QComboBox::activated), this,
                [this, plot, choice](int index) { choosePlotChannel(plot, choice->itemData(index).toInt()); });
        m_channelChoices[plot - 1] = choice;
    }
}

// What assistive technology says of the controls; the window's texts are
// English in both languages, and so are these.
void GraphWindow::nameControls()
{
    const auto drawnIn = [](int log) {
        return QStringLiteral("Chooses the data log drawn in %1").arg(PlotGeometry::logColourName(log));
    };
    const auto colourOf = [](int log) {
        return QStringLiteral("Log %1 colour: %2").arg(log).arg(PlotGeometry::logColourName(log));
    };
    const struct
    {
        const char *control;
        QString name;
        QString description;
    } names[] = {
        {"1048", QStringLiteral("Throttle"), {}},
        {"1055", QStringLiteral("Open log 1"), drawnIn(1)},
        {"1056", QStringLiteral("Open log 2"), drawnIn(2)},
        {"1057", QStringLiteral("Compare"),
         QStringLiteral("Lays the two logs over each other when they were recorded alike")},
        {"1054", QStringLiteral("Next"), {}},
        {"1010", QStringLiteral("Log 1 file"), {}},
        {"1011", QStringLiteral("Log 2 file"), {}},
        {"1058", colourOf(1), {}},
        {"1059", colourOf(2), {}},
        {"1060", QStringLiteral("Grid"), QStringLiteral("Draws a grid over the plots")},
        // On Linux a list's name is its current entry; the description says what it is for.
        {"1062", QStringLiteral("Left plot channel"), QStringLiteral("The channel the left plot shows")},
        {"1063", QStringLiteral("Right plot channel"), QStringLiteral("The channel the right plot shows")},
    };
    for (const auto &n : names) {
        // Each name must match a direct child made by the create steps, because the result is used
        // without a check.
        auto *widget = findChild<QWidget *>(QLatin1String(n.control), Qt::FindDirectChildrenOnly);
        widget->setAccessibleName(n.name);
        widget->setAccessibleDescription(n.description);
    }
    // Links the Grid label to the checkbox it names.
    findChild<QLabel *>(QStringLiteral("1061"))->setBuddy(m_gridBox);
}

void GraphWindow::createViewActions()
{
    // Each action applies its change and then repaints. m_viewActions keeps the actions in order
    // for the context menu.
    const auto action = [this](const char *name, const QString &text, const QList<QKeySequence> &keys,
                               const std::function<void()> &change) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, [this, change] {
            change();
            showView();
        });
        // Shortcuts work wherever the focus is in the window.
        addAction(a);
        m_viewActions.append(a);
    };
    // The lambdas keep this reference, so they need the view to last as long as the window's model
    // does.
    GraphView &view = m_model.view();
    // Both Plus and Equal zoom in, so the key works with or without Shift where the two share a
    // key.
    action("zoomIn", QStringLiteral("Zoom In"), {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)},
           [this, &view] { view.zoom(1, zoomCentre()); });
    action("zoomOut", QStringLiteral("Zoom Out"), {QKeySequence(Qt::Key_Minus)},
           [this, &view] { view.zoom(-1, zoomCentre()); });
    action("wholeLog", QStringLiteral("Whole Log"), {QKeySequence(Qt::Key_F)}, [&view] { view.fit(); });
    action("ownStep", QStringLiteral("Log's Own Step"), {QKeySequence(Qt::Key_0)},
           [this, &view] { view.showOwnStep(zoomCentre()); });
}

void GraphWindow::createExportActions()
{
    auto *save = new QAction(QStringLiteral("Save Plots as PNG..."), this);
    save->setObjectName(QStringLiteral("savePlots"));
    connect(save, &QAction::triggered, this, &GraphWindow::savePlots);
    // The PNG save comes first, so the CSV export of log n sits at index n. contextMenuEvent
    // enables them by that index.
    m_exportActions.append(save);
    for (int log = 1; log <= 2; ++log) {
        auto *csv = new QAction(QStringLiteral("Export Log %1 as CSV...").arg(log), this);
        csv->setObjectName(QStringLiteral("exportLog%1").arg(log));
        connect(csv, &QAction::triggered, this, [this, log] { exportLog(log); });
        m_exportActions.append(csv);
    }
}

bool GraphWindow::loadLog(int log, const QString &path)
{
    // Slot 2 fills the second edit and any other number fills the first. The path shows before
    // loading, so a file that fails still names itself.
    m_pathEdits[log == 2 ? 1 : 0]->setText(QDir::toNativeSeparators(path));
    // Read before the load, because loading can end a comparison. Only that change is reported,
    // never a pair that was not compared.
    const bool wasCompared = m_model.isCompared();
    const LogSlot::LoadResult result = m_model.loadLog(log, path);
    // Either log shows at once: nothing else would repaint the window.
    update();
    // At most one message shows: why the load failed or, after a good load, why the comparison
    // ended.
    if (result != LogSlot::Loaded)
        showMessage(GraphModel::loadFailureText(result, m_model.log(log)), QMessageBox::Critical);
    else if (wasCompared && !m_model.isCompared())
        showMessage(GraphModel::compareMessage(m_model.settingsCheck()), QMessageBox::NoIcon);
    return result == LogSlot::Loaded;
}

void GraphWindow::openWith(const QStringList &logs)
{
    // Placed before open() shows it, so the place counts as the program's own.
    DialogPlace::centreOn(*this, parentWidget());
    // open() shows the window modally and returns at once, so the logs load while it shows.
    open();
    // With fewer than two paths bothLoaded starts false. loadLog comes before the &&, so every
    // given log loads and reports even after a failure. With three paths, only the first two load.
    bool bothLoaded = logs.size() >= 2;
    for (int log = 1; log <= 2 && log <= logs.size(); ++log)
        bothLoaded = loadLog(log, logs[log - 1]) && bothLoaded;
    if (bothLoaded)
        compare();
}

void GraphWindow::done(int result)
{
    // Every way of closing passes through done, so the logs close and the path boxes empty. The
    // grid and channel choices stay.
    m_model.closeLogs();
    for (QLineEdit *edit : m_pathEdits)
        edit->clear();
    QDialog::done(result);
}

void GraphWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const GraphModel::PlotsKey key = m_model.plotsKey(m_gridBox->isChecked());
    // The plots are rendered again when nothing was painted yet, when the key changed, or when a
    // palette change altered the background.
    if (m_paintedImage.isNull() || key != m_paintedKey || m_paintedBackground != m_look.background()) {
        GraphPainter::renderPlots(m_paintedImage, m_model.redraw(plotAreas(), key.grid, m_look), background());
        m_paintedKey = key;
        m_paintedBackground = m_look.background();
    }
    painter.drawImage(0, 0, m_paintedImage);
    // Fills from the image's bottom to the window's bottom: a 300-high image in a 400-high window
    // leaves a 100-high strip.
    painter.fillRect(QRect(0, m_paintedImage.height(), width(), height() - m_paintedImage.height()), background());
    // The readout is painted over the cached image every time. Nothing is drawn when the model
    // returns none.
    if (const auto readout = m_model.readout(plotAreas(), m_look)) {
        for (const PlotGeometry::Readout &plot : *readout)
            GraphPainter::paintReadout(painter, plot);
    }
}

void GraphWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The new background also makes the next paint render the plots again.
    if (event->type() == QEvent::PaletteChange)
        takeWindowColour();
}

void GraphWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted only when the model plans to load at least one of the dragged files.
    if (!m_model.planDrop(localPaths(event->mimeData())).isEmpty())
        event->acceptProposedAction();
}

void GraphWindow::dropEvent(QDropEvent *event)
{
    // The plan is made again from the drop's own data. It pairs each file with the slot it loads
    // into.
    const auto plan = m_model.planDrop(localPaths(event->mimeData()));
    if (plan.isEmpty())
        return;
    event->acceptProposedAction();
    for (const auto &[log, path] : plan)
        loadLog(log, path);
}

QString GraphWindow::chooseFileToSave(const QString &filter, const QString &pattern)
{
    // The dialog lives until the end of this full expression, long enough for chosenFile to run
    // it.
    return FileDialogs::chosenFile(*FileDialogs::make(this, FileDialogs::Purpose::Save, filter, pattern));
}

QString GraphWindow::chooseLogFile()
{
    return FileDialogs::chosenFile(*FileDialogs::make(this, FileDialogs::Purpose::Open,
                                                      QStringLiteral("config Files (*.log)|*.log"),
                                                      QStringLiteral("*.log")));
}

void GraphWindow::showMessage(const QString &text, QMessageBox::Icon icon)
{
    DialogPlace::messageBox(icon, text, QMessageBox::Ok, this)->exec();
}

void GraphWindow::mousePressEvent(QMouseEvent *event)
{
    // Only a left press inside a plot starts a drag. Any other press goes on to QDialog.
    if (event->button() != Qt::LeftButton || !plotX(event->position().toPoint())) {
        QDialog::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    // The drag starts at the window's x, and dragTo also gets window x, so both ends are measured
    // alike.
    m_model.view().beginDrag(event->position().toPoint().x());
}

void GraphWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Set on every move, and to none off the plots, so the readout follows the pointer or
    // disappears.
    m_model.setPointer(plotX(pos));
    if (m_dragging) {
        m_model.view().dragTo(pos.x());
        showView();
        return;
    }
    // Only the cursor and its readout change: the plots above them stay painted.
    const GraphModel::Areas areas = plotAreas();
    // The band spans the whole width, from 22 pixels above the left plot's top to its bottom. With
    // a top of 100 and a bottom of 400, that is rows 78 to 400.
    update(QRect(QPoint(0, areas[0].top - 22), QPoint(width() - 1, areas[0].bottom)));
}

void GraphWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag ends on a left release wherever it happens. The release still goes on to QDialog.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void GraphWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    const std::optional<int> x = plotX(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !x) {
        QDialog::mouseDoubleClickEvent(event);
        return;
    }
    GraphView &view = m_model.view();
    // A double click toggles the view: from the whole log to the log's own step at the clicked x,
    // and from any other view back to the whole log.
    if (view.isFitted())
        view.showOwnStep(*x);
    else
        view.fit();
    showView();
}

void GraphWindow::wheelEvent(QWheelEvent *event)
{
    const std::optional<int> x = plotX(event->position().toPoint());
    if (!x) {
        QDialog::wheelEvent(event);
        return;
    }
    // Only the vertical delta is used. The pointer is also set, so the readout shows where the
    // view changed.
    m_model.view().wheel(event->angleDelta().y(), *x);
    m_model.setPointer(x);
    showView();
    event->accept();
}

void GraphWindow::leaveEvent(QEvent *event)
{
    // Clearing the pointer and repainting leaves no readout behind.
    m_model.setPointer(std::nullopt);
    update();
    QDialog::leaveEvent(event);
}

void GraphWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu opens only over a plot; elsewhere the event goes on to QDialog.
    if (!plotX(event->pos())) {
        QDialog::contextMenuEvent(event);
        return;
    }
    // Index 0 is the PNG save. Indexes 1 and 2 are the CSV exports, each enabled only when its log
    // is loaded.
    for (int log = 1; log <= 2; ++log)
        m_exportActions[log]->setEnabled(m_model.log(log).isLoaded());
    QMenu menu(this);
    menu.addActions(m_viewActions);
    menu.addSeparator();
    menu.addActions(m_exportActions);
    menu.exec(event->globalPos());
}

GraphModel::Areas GraphWindow::plotAreas() const
{
    return {GraphLayout::areaOf(m_plotBoxes[0]->geometry()), GraphLayout::areaOf(m_plotBoxes[1]->geometry())};
}

QColor GraphWindow::background() const
{
    return palette().color(QPalette::Window);
}


std::optional<int> GraphWindow::plotX(const QPoint &pos) const
{
    for (const PlotGeometry::Area &area : plotAreas()) {
        // Left and top edges count as inside, right and bottom as outside, and the first plot is
        // checked first. With left 10 and right 310, x 10 gives 0 and x 310 misses.
        if (pos.x() >= area.left && pos.x() < area.right && pos.y() >= area.top && pos.y() < area.bottom)
            return pos.x() - area.left;
    }
    return std::nullopt;
}

int GraphWindow::zoomCentre() const
{
    const std::optional<int> x = plotX(mapFromGlobal(QCursor::pos()));
    // Off the plots, keys zoom at half the left plot's width.
    return x ? *x : plotAreas()[0].width() / 2;
}

void GraphWindow::showView()
{
    // Every view change repaints the whole window; paintEvent decides whether the plots need a new
    // rendering.
    update();
}

void GraphWindow::takeWindowColour()
{
    // The look is derived from the palette's window colour, so the plots read on light and dark
    // backgrounds alike.
    m_look = GraphPainter::look(background());
    // "Grid" was white on the window's grey, where hardly anyone can read it.
    QPalette palette = m_gridLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(m_look.onBackground(PlotGeometry::kLabelColour))));
    m_gridLabel->setPalette(palette);
}

void GraphWindow::next()
{
    m_model.next();
    showView();
}

void GraphWindow::openLog(int log)
{
    // An empty path means the user cancelled, and nothing is loaded.
    const QString path = chooseLogFile();
    if (!path.isEmpty())
        loadLog(log, path);
}

void GraphWindow::compare()
{
    const GraphModel::CompareResult result = m_model.compare();
    if (result != GraphModel::Compared) {
        // A refused comparison shows why and repaints nothing.
        showMessage(GraphModel::compareMessage(result), QMessageBox::NoIcon);
        return;
    }
    update();
}

void GraphWindow::choosePlotChannel(int plot, int row)
{
    m_model.setPlotChannel(plot, row);
    // The list is set from what the model now holds rather than from row, so the two cannot
    // disagree.
    m_channelChoices[plot - 1]->setCurrentIndex(m_model.plotChannel(plot) - 1);
    update();
}

QImage GraphWindow::plotsImage() const
{
    // Rendered apart from m_paintedImage, with the grid as the checkbox shows it and the current
    // look.
    return GraphPainter::renderExport(m_model.redraw(plotAreas(), m_gridBox->isChecked(), m_look),
                                      PlotCaption::of(m_model, m_look), background());
}

void GraphWindow::savePlots()
{
    writeExport(GraphPainter::pngOf(plotsImage()), QStringLiteral("PNG Image (*.png)|*.png||"),
                QStringLiteral("*.png"));
}

void GraphWindow::exportLog(int log)
{
    // The bytes are built before the dialog runs, so they are built even when the user cancels.
    writeExport(LogCsv::of(m_model.log(log)), QStringLiteral("CSV Files (*.csv)|*.csv||"), QStringLiteral("*.csv"));
}

void GraphWindow::writeExport(const QByteArray &bytes, const QString &filter, const QString &pattern)
{
    const QString path = chooseFileToSave(filter, pattern);
    if (path.isEmpty())
        return;
    // A name that FileFilter refuses gets its reason shown, and nothing is written.
    const QString refusal = FileFilter::refusedSaveName(path);
    if (!refusal.isEmpty()) {
        showMessage(refusal, QMessageBox::Critical);
        return;
    }
    // SafeSave returns an empty string on success and otherwise the reason, which is shown with
    // the path.
    const QString error = SafeSave::replace(path, bytes);
    if (error.isEmpty())
        return;
    showMessage(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error),
                QMessageBox::Critical);
}
