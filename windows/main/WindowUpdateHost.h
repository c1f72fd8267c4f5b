#pragma once

#include "core/update/UpdateHost.h"

#include <QPointer>

class MainWindow;

// Answers an update's questions with the main window's dialogs. The update
// runs on the link thread: each question is handed to the window's thread and
// the link thread waits for the answer; status texts are handed over without
// waiting.
class WindowUpdateHost : public UpdateHost
{
public:
    explicit WindowUpdateHost(MainWindow *window);

    QString ChooseFile(const QString &filter, const QString &pattern) override;
    bool AskOkCancel(const QString &text, Icon icon) override;
    void ShowMessage(const QString &text, Icon icon) override;
    void SetStatusText(const QString &text) override;
    void SetSentBytesText(const QString &text) override;

private:
    // Runs work on the window's thread and returns when it is done.
    template <typename Work>
    void onWindowThread(Work work);

    QPointer<MainWindow> m_window;
};
