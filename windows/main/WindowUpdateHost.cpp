/*
 * Carries an update's questions from its thread to the main window's: ask() posts each question to
 * the window's thread and blocks on a condition variable until an answer arrives or the host is
 * detached. Line holds the mutex, condition and detached flag, and is shared with every posted
 * call so it outlives the host. detach() sets the flag and wakes all waiters, which then return
 * the cancel answer; showStatus() posts without waiting.
 */
#include "windows/main/WindowUpdateHost.h"

#include "windows/main/MainWindow.h"
#include "windows/common/DialogPlace.h"
#include "windows/common/FileDialogs.h"
#include "core/update/UpdateFailureText.h"
#include "core/update/UpdateStatusText.h"

#include <QMessageBox>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <optional>

namespace {
QMessageBox::Icon boxIcon(UpdateHost::Icon icon)
{
    switch (icon) {
    case UpdateHost::Icon::Error:
        return QMessageBox::Critical;
    case UpdateHost::Icon::Warning:
        return QMessageBox::Warning;
    case UpdateHost::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
}

struct WindowUpdateHost::Line {
    QMutex mutex;
    QWaitCondition changed;
    bool detached = false;
};

WindowUpdateHost::WindowUpdateHost(MainWindow *window)
    : m_window(window)
    , m_line(std::make_shared<Line>())
{
}

// Whoever still waits for an answer is let go before the host is gone.
WindowUpdateHost::~WindowUpdateHost()
{
    detach();
}

void WindowUpdateHost::detach()
{
    const QMutexLocker lock(&m_line->mutex);
    m_line->detached = true;
    m_line->changed.wakeAll();
}

bool WindowUpdateHost::isDetached() const
{
    const QMutexLocker lock(&m_line->mutex);
    return m_line->detached;
}

template <typename Answer, typename Question>
Answer WindowUpdateHost::ask(Question question, Answer whenDetached)
{
    if (!m_window || isDetached())
        return whenDetached;
    // On the window's own thread the question runs at once; posting and waiting there would block
    // the very thread that must run it.
    if (QThread::currentThread() == m_window->thread())
        return question();
    const std::shared_ptr<Line> line = m_line;
    // Held by a shared pointer because the waiter may return on detach before the posted call runs
    // and writes here.
    const auto answer = std::make_shared<std::optional<Answer>>();
    QMetaObject::invokeMethod(m_window, [line, answer, question] {
        {
            const QMutexLocker lock(&line->mutex);
            // A call still queued when detach comes shows no dialog.
            if (line->detached)
                return;
        }
        const Answer given = question();
        const QMutexLocker lock(&line->mutex);
        *answer = given;
        line->changed.wakeAll();
    });
    QMutexLocker lock(&line->mutex);
    // The loop rechecks after each wake, since wait() may return spuriously; wait() releases the
    // mutex while blocked.
    while (!answer->has_value() && !line->detached)
        line->changed.wait(&line->mutex);
    // An answer stored before detach still wins over whenDetached.
    return answer->has_value() ? **answer : whenDetached;
}

QString WindowUpdateHost::chooseFile(const QString &filter, const QString &pattern)
{
    return ask<QString>([window = m_window, filter, pattern] {
        const auto dialog = FileDialogs::make(window, FileDialogs::Purpose::Open, filter, pattern);
        dialog->selectFile(pattern);
        return FileDialogs::chosenFile(*dialog);
    }, QString());
}

bool WindowUpdateHost::askOkCancel(const QString &text, Icon icon)
{
    return ask<bool>([window = m_window, text, icon] {
        return DialogPlace::messageBox(boxIcon(icon), text, QMessageBox::Ok | QMessageBox::Cancel, window)->exec()
               == QMessageBox::Ok;
    }, false);
}

void WindowUpdateHost::showMessage(const QString &text, Icon icon)
{
    // Goes through ask() so the update thread stays blocked until the box is closed; the bool is
    // discarded.
    ask<bool>([window = m_window, text, icon] {
        DialogPlace::messageBox(boxIcon(icon), text, QMessageBox::Ok, window)->exec();
        return true;
    }, false);
}

void WindowUpdateHost::showFailure(const UpdateFailure &failure)
{
    showMessage(UpdateFailureText::box(failure), Icon::None);
}

void WindowUpdateHost::showStatus(const UpdateStatus &status)
{
    if (!m_window || isDetached())
        return;
    QMetaObject::invokeMethod(m_window, [w = m_window, line = m_line, status] {
        {
            const QMutexLocker lock(&line->mutex);
            if (line->detached)
                return;
        }
        const QString sent = UpdateStatusText::sentBytes(status);
        // A null text leaves the window's sent-bytes text as it was.
        if (!sent.isNull())
            w->setSentBytesText(sent);
        w->showUpdateStatus(status);
    });
}
