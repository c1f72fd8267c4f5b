#pragma once

#include "core/graph/GraphModel.h"

#include <QDialog>
#include <QMessageBox>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The "Graph" window: two data logs, plotted side by side, laid over each
// other once Compare finds that they were recorded alike. It paints what its
// GraphModel holds; the model reads each log once, when it is loaded. The
// window lives as long as its owner and keeps its settings between showings;
// every closing closes both logs.
class GraphWindow : public QDialog
{
    Q_OBJECT
public:
    explicit GraphWindow(QWidget *parent = nullptr);
    ~GraphWindow() override;

    // Loads a log into slot 1 or 2 as the OPEN buttons do once a file is
    // chosen, with the same message on failure.
    bool loadLog(int log, const QString &path);

    GraphModel &model() { return m_model; }
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The file the user picks; empty when the user cancels.
    virtual QString chooseLogFile();
    virtual void showMessage(const QString &text, QMessageBox::Icon icon);

private:
    void createPlotBoxes();
    void createButtons();
    void createFileRows();
    void createGridBox();
    void createChannelChoices();
    void nameControls();

    void setUpChannel(int row);
    void next();
    void openLog(int log);
    void compare();
    void choosePlotChannel(int plot, int index);

    GraphModel m_model;
    std::array<QGroupBox *, 2> m_plotBoxes{};
    std::array<QLineEdit *, 2> m_pathEdits{};
    std::array<QComboBox *, 2> m_channelChoices{};
    QCheckBox *m_gridBox = nullptr;
};
