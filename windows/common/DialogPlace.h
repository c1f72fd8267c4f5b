#pragma once

#include <QMessageBox>

#include <memory>

class QWidget;

// Where a dialog or message box opens: centred on the window that asked for
// it, moved as little as it takes to lie within that window's screen. The place is set before the dialog shows,
// as the program's own: a window manager keeps such a place, while one that
// Qt merely suggests is open to the manager's own rule (openbox puts the
// dialogs of the frameless main window near the screen's corner).
class DialogPlace
{
public:
    static void centreOn(QWidget &dialog, const QWidget *asking);
    // A box captioned with the program's name, placed so.
    static std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString &text,
                                                   QMessageBox::StandardButtons buttons, QWidget *asking);
};
