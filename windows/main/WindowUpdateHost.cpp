#include "windows/main/WindowUpdateHost.h"

#include "windows/main/MainWindow.h"
#include "windows/common/FileDialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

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

WindowUpdateHost::WindowUpdateHost(MainWindow *window)
    : m_window(window)
{
}

template <typename Work>
void WindowUpdateHost::onWindowThread(Work work)
{
    if (!m_window)
        return;
    if (QThread::currentThread() == m_window->thread())
        work();
    else
        QMetaObject::invokeMethod(m_window, work, Qt::BlockingQueuedConnection);
}

QString WindowUpdateHost::ChooseFile(const QString &filter, const QString &pattern)
{
    QString path;
    onWindowThread([&] {
        const auto dialog = FileDialogs::make(m_window, FileDialogs::Purpose::Open, filter, pattern);
        dialog->selectFile(pattern);
        path = FileDialogs::chosenFile(*dialog);
    });
    return path;
}

bool WindowUpdateHost::AskOkCancel(const QString &text, Icon icon)
{
    bool ok = false;
    onWindowThread([&] {
        QMessageBox box(boxIcon(icon), QCoreApplication::applicationName(), text,
                        QMessageBox::Ok | QMessageBox::Cancel, m_window);
        ok = box.exec() == QMessageBox::Ok;
    });
    return ok;
}

void WindowUpdateHost::ShowMessage(const QString &text, Icon icon)
{
    onWindowThread([&] {
        QMessageBox box(boxIcon(icon), QCoreApplication::applicationName(), text, QMessageBox::Ok, m_window);
        box.exec();
    });
}

void WindowUpdateHost::SetStatusText(const QString &text)
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, [w = m_window, text] { w->setStatusText(text); });
}

void WindowUpdateHost::SetSentBytesText(const QString &text)
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, [w = m_window, text] { w->setSentBytesText(text); });
}
