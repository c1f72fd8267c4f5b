#pragma once

#include "core/update/UpdateHost.h"

#include <QPointer>

class CLumetraDlg;

// Answers an update's questions with the main window's dialogs. The update
// runs on the link thread: each question is handed to the window's thread and
// the link thread waits for the answer; status texts are handed over without
// waiting.
class WindowUpdateHost : public UpdateHost
{
public:
    explicit WindowUpdateHost(CLumetraDlg *window);

    QString chooseFile(const QString &filter, const QString &pattern) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    void showMessage(const QString &text, Icon icon) override;
    // Words the status in the window's language.
    void showStatus(const UpdateStatus &status) override;

private:
    // Runs work on the window's thread and returns when it is done.
    template <typename Work>
    void onWindowThread(Work work);

    QPointer<CLumetraDlg> m_window;
};
