#pragma once

#include "core/params/ParamBlock.h"
#include "core/params/ParamChoices.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QComboBox;
class FittedLabel;
class QLineEdit;
class QPixmap;
class QPrinter;
class QPushButton;

// The "Parameter View" window: the ESC's parameters as two columns of lists,
// loaded from and written to parameter files. The main window keeps one for
// its whole life and runs it modally again on each click, so the current file
// and the block survive between openings while the lists start afresh.
class ParamWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 587;

    explicit ParamWindow(QWidget *parent = nullptr);
    ~ParamWindow() override;

    // The main window's language number: 0 Japanese, anything else English.
    // Read each time the window opens.
    void setLanguage(int language);
    // Makes a file current without reading it, as Select File does; the file
    // box stays empty. A relative path is taken from the working folder.
    void setCurrentFile(const QString &path);
    QString currentFile() const;

    // Opens the window and returns when it is closed.
    int DoModal();

    void FillChoiceLists();
    void CollectBlock();
    void ApplyBlock(const ParamBlock &block);

public slots:
    void OnOpenFile();
    void OnRead();
    void OnSave();
    void OnOverwrite();
    void OnPrint();

protected:
    void paintEvent(QPaintEvent *event) override;

    // The user's answers; the window asks through these so that it can be
    // driven without a person. An empty path means cancelled.
    virtual QString chooseFileToSelect();
    virtual QString chooseFileToSave();
    virtual bool choosePrinter(QPrinter &printer);
    virtual void showError(const QString &text);

    // Prints the window's picture on one page of a printer already chosen.
    void PrintImage(QPrinter &printer);

private:
    void OnInitDialog();
    void OnDestroy();
    void SetTexts();
    void OnCtlColor(QWidget *control);
    void CreateControls();
    QPushButton *CreateButton(int control, const QRect &place);
    static QRect LabelPlace(const QRect &label, const QPoint &list);
    void SetTabOrder();
    void CentreOnOwner();
    ParamChoices CurrentChoices() const;

    QString m_filePath;
    std::unique_ptr<QPixmap> m_background;
    ParamBlock m_block{};
    int m_language = 0;

    std::array<QComboBox *, kParamCount> m_lists{};
    FittedLabel *m_title = nullptr;
    QLineEdit *m_fileBox = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_selectButton = nullptr;
    QPushButton *m_readButton = nullptr;
    QPushButton *m_overwriteButton = nullptr;
    QPushButton *m_saveButton = nullptr;
};
