#pragma once

#include "core/graph/GraphModel.h"

#include <QDialog>
#include <QImage>
#include <QMessageBox>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The "Graph" window: two data logs, plotted side by side, laid over each
// other once Compare finds that they were recorded alike. It paints what its
// GraphModel holds and hands the mouse, the keys and its menu to the model's
// view; the model reads each log once, when it is loaded. The window lives as
// long as its owner and keeps its settings between showings; every closing
// closes both logs.
class GraphWindow : public QDialog
{
    Q_OBJECT
public:
    explicit GraphWindow(QWidget *parent = nullptr);
    ~GraphWindow() override;

    // Loads a log into slot 1 or 2 as the OPEN buttons do once a file is
    // chosen, with the same messages: why it failed, or why a comparison ended.
    bool loadLog(int log, const QString &path);
    // Shows the window with up to two logs, laid over each other when two
    // were given and they were recorded alike; otherwise it says why not.
    void openWith(const QStringList &logs);

    GraphModel &model() { return m_model; }
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The file the user picks; empty when the user cancels.
    virtual QString chooseLogFile();
    virtual QString chooseFileToSave(const QString &filter, const QString &pattern);
    virtual void showMessage(const QString &text, QMessageBox::Icon icon);

private:
    void createPlotBoxes();
    void createButtons();
    void createFileRows();
    void createGridBox();
    void createChannelChoices();
    void nameControls();
    void createViewActions();
    void createExportActions();

    GraphModel::Areas plotAreas() const;
    QColor background() const;
    // x from the left edge of the plot under pos, none off the plots.
    std::optional<int> plotX(const QPoint &pos) const;
    // Where keys zoom: at the pointer over a plot, else the plots' middle.
    int zoomCentre() const;
    void showView();
    // The plots' texts and "Grid" in shades that read on the window's colour.
    void takeWindowColour();

    void next();
    void openLog(int log);
    void compare();
    void choosePlotChannel(int plot, int row);
    // Both plots as a PNG holds them: no cursor, and a caption naming the
    // logs and the view over them.
    QImage plotsImage() const;
    void savePlots();
    void exportLog(int log);
    void writeExport(const QByteArray &bytes, const QString &filter, const QString &pattern);

    GraphModel m_model;
    std::array<QGroupBox *, 2> m_plotBoxes{};
    std::array<QLineEdit *, 2> m_pathEdits{};
    std::array<QComboBox *, 2> m_channelChoices{};
    QCheckBox *m_gridBox = nullptr;
    QLabel *m_gridLabel = nullptr;
    QList<QAction *> m_viewActions;
    QList<QAction *> m_exportActions;
    PlotGeometry::Look m_look;
    bool m_dragging = false;
    // The plots as last painted, kept so that a moving cursor repaints only itself.
    GraphModel::PlotsKey m_paintedKey;
    QImage m_paintedImage;
    QRgb m_paintedBackground = 0;
};
