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
// other once Compare finds that they were recorded alike. Its object lives as
// long as its owner and keeps its settings between showings; every closing
// closes both logs.
class GraphWindow : public QDialog
{
    Q_OBJECT
public:
    explicit GraphWindow(QWidget *parent = nullptr);
    ~GraphWindow() override;

    // Shows the window modally until the user closes it.
    int DoModal();
    // Loads a log into slot 1 or 2 as the OPEN buttons do once a file is
    // chosen, with the same message on failure.
    bool LoadLog(int log, const QString &path);

    GraphModel &Model() { return m_model; }
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The file the user picks; empty when the user cancels.
    virtual QString ChooseLogFile();
    virtual void ShowMessage(const QString &text, QMessageBox::Icon icon);

private:
    void CreatePlotBoxes();
    void CreateButtons();
    void CreateFileRows();
    void CreateGridBox();
    void CreateChannelChoices();

    void OnChannelButton(int row);
    void OnNext();
    void OnOpen(int log);
    void OnCompare();
    void OnPlotChannelChosen(int plot, int index);

    GraphModel m_model;
    std::array<QGroupBox *, 2> m_plotBoxes{};
    std::array<QLineEdit *, 2> m_pathEdits{};
    std::array<QComboBox *, 2> m_channelChoices{};
    QCheckBox *m_gridBox = nullptr;
};
