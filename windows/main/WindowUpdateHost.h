#pragma once

#include "core/update/UpdateHost.h"

#include <QPointer>

#include <memory>

class MainWindow;

// Answers an update's questions with the main window's dialogs. The update
// runs on the link thread: each question is handed to the window's thread and
// the link thread waits for the answer; status texts are handed over without
// waiting. Once detached, the host asks nothing and shows nothing: every
// question is answered as if the user cancelled, also one still waiting.
class WindowUpdateHost : public UpdateHost
{
public:
    explicit WindowUpdateHost(MainWindow *window);
    ~WindowUpdateHost() override;

    QString chooseFile(const QString &filter, const QString &pattern) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    void showMessage(const QString &text, Icon icon) override;
    // The step's text as the device's procedure words it, then where the
    // transfer stopped and what to do next, in the window's language.
    void showFailure(const UpdateFailure &failure) override;
    // Words the status in the window's language.
    void showStatus(const UpdateStatus &status) override;

    // From the window's thread, when the program ends.
    void detach();

private:
    struct Line;

    // Runs question on the window's thread and returns its answer, or
    // whenDetached once the host is detached.
    template <typename Answer, typename Question>
    Answer ask(Question question, Answer whenDetached);
    bool isDetached() const;

    QPointer<MainWindow> m_window;
    // Shared with the questions handed to the window's thread, which may
    // still be queued when the link thread has stopped waiting for them.
    std::shared_ptr<Line> m_line;
};
