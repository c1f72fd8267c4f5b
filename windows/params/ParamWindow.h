#pragma once

#include "core/params/ParamBlock.h"
#include "core/params/ParamChoices.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <array>

class QComboBox;
class FittedLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

// The "Parameter View" window: the ESC's parameters as two columns of lists,
// loaded from and written to parameter files. What the lists show is the
// window's ParamChoices: Read fills it from a file and the lists draw it, a
// choice in a list goes into it, Save and Overwrite store it. The main window
// keeps one for its whole life and opens it again on each click, so the
// current file survives between openings while the lists start afresh.
class ParamWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 587;

    explicit ParamWindow(QWidget *parent = nullptr);
    ~ParamWindow() override;

    // Makes a file current without reading it, as Select File does, and
    // shows it in the file box. A relative path is taken from the working
    // folder.
    void setCurrentFile(const QString &path);
    QString currentFile() const;

public slots:
    void selectFile();
    void read();
    void save();
    void overwrite();
    void print();

protected:
    void showEvent(QShowEvent *event) override;
    // The texts follow the catalogues installed.
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // The user's answers; the window asks through these so that it can be
    // driven without a person. An empty path means cancelled.
    virtual QString chooseFileToSelect();
    virtual QString chooseFileToSave();
    virtual bool choosePrinter(QPrinter &printer);
    virtual void showError(const QString &text);

    // Prints the window's picture on one page of a printer already chosen.
    void printImage(QPrinter &printer);

private:
    void createControls();
    QPushButton *createButton(int control, const QRect &place);
    static QRect labelPlace(const QRect &label, const QPoint &list);
    void orderTabs();
    void startAfresh();
    void setTexts();
    void showCurrentFile();
    void fillChoiceLists();
    void showChoices();

    QString m_filePath;
    ParamChoices m_choices;
    QPixmap m_background;

    std::array<QComboBox *, kParamCount> m_lists{};
    FittedLabel *m_title = nullptr;
    QLineEdit *m_fileBox = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_selectButton = nullptr;
    QPushButton *m_readButton = nullptr;
    QPushButton *m_overwriteButton = nullptr;
    QPushButton *m_saveButton = nullptr;
};
