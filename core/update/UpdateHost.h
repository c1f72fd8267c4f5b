#pragma once

#include "core/update/UpdateFailure.h"

#include <QString>

struct UpdateStatus;

// What an update procedure needs from whoever shows it to the user. The
// procedures run on the link thread: the window answers on its own thread and
// holds the link thread meanwhile; lumetra-cli answers from its arguments;
// tests answer from a script.
class UpdateHost
{
public:
    enum class Icon { None, Error, Warning };

    virtual ~UpdateHost();

    // An open-file dialog that takes existing files only. filter is written the
    // dialogs' way, "Name|pattern|...||" (FileFilter turns it into Qt's form);
    // pattern is both the default extension and the initial file name.
    // An empty result means the user cancelled.
    virtual QString chooseFile(const QString &filter, const QString &pattern) = 0;
    // A box with OK and Cancel; true when the user chose OK.
    virtual bool askOkCancel(const QString &text, Icon icon) = 0;
    // A box with an OK button; returns when the user has closed it.
    virtual void showMessage(const QString &text, Icon icon) = 0;
    // The box of an update that failed: the step that failed, where the
    // transfer stood and what became of the device. Unless a host says
    // more, the box shows the step's text alone.
    virtual void showFailure(const UpdateFailure &failure);
    // Where the update is; UpdateStatusText words it.
    virtual void showStatus(const UpdateStatus &status) = 0;
};
