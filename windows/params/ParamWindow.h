#pragma once

#include "core/params/ParamBlock.h"
#include "core/params/ParamChoices.h"
#include "core/params/ParamTexts.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <array>

class QComboBox;
class FittedLabel;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;

// The "Parameter View" window: the ESC's parameters as two columns of lists,
// loaded from and written to parameter files. What the lists show is the
// window's ParamChoices: Read fills it from a file and the lists draw it, a
// choice in a list goes into it, Save and Overwrite store it. The main window
// keeps one for its whole life and opens it again on each click, so the
// current file survives between openings while the lists start afresh.
//
// Nothing is written that the lists do not show, and nothing the user chose
// is dropped unasked: Save and Overwrite refuse while a list shows no
// choice, Overwrite asks before writing into a file that is no parameter
// file, and a Read, Select File or closing asks first while choices differ
// from what was last read or saved. Each such choice is marked beside its
// list, and the caption says there are unsaved changes.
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
    // The lists' choices differ from what was last read or saved (or, before
    // either, from fresh lists).
    bool hasUnsavedChanges() const;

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

    // Closing asks first while there are unsaved changes.
    void done(int result) override;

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
    void showChanges();
    void takeAsSaved();

    // Asks Save / Discard / Cancel while there are unsaved changes; true
    // when the command that asked may go on. Discard puts back the choices
    // last read or saved.
    bool settleChanges();
    bool saveChoices();
    // Save and Overwrite refuse, with a message, while a list shows no choice.
    bool everyValueChosen();
    bool readFile(const QString &path, ParamBlock &block);
    bool confirmOverwriting(const QString &reason);
    // The window's picture on one page, at the size it has on the screen; a
    // printer given grey by its dialog does that itself, a PDF is told here.
    bool paintPicture(QPagedPaintDevice &device, bool greyscale);
    void printToFile(const QPrinter &printer);

    QString m_filePath;
    ParamChoices m_choices;
    // What the file last read or saved holds.
    ParamChoices m_saved;
    ParamTexts m_texts;
    QPixmap m_background;

    std::array<QComboBox *, kParamCount> m_lists{};
    std::array<QLabel *, kParamCount> m_changeMarks{};
    FittedLabel *m_title = nullptr;
    QLineEdit *m_fileBox = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_selectButton = nullptr;
    QPushButton *m_readButton = nullptr;
    QPushButton *m_overwriteButton = nullptr;
    QPushButton *m_saveButton = nullptr;
};
