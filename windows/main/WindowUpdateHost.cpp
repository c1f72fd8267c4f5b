#include "windows/main/WindowUpdateHost.h"

#include "windows/main/CLumetraDlg.h"
#include "core/common/FileFilter.h"
#include "core/update/UpdateStatusText.h"

#include <QCoreApplication>
#include <QFileDialog>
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

// "*.upd" gives the suffix "upd"; "*.*" gives none.
QString suffixOf(const QString &pattern)
{
    const QString suffix = pattern.section(QLatin1Char('.'), -1);
    return suffix == QLatin1String("*") ? QString() : suffix;
}
}

WindowUpdateHost::WindowUpdateHost(CLumetraDlg *window)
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

QString WindowUpdateHost::chooseFile(const QString &filter, const QString &pattern)
{
    QString path;
    onWindowThread([&] {
        QFileDialog dialog(m_window);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(FileFilter::toQtFilters(filter));
        dialog.setDefaultSuffix(suffixOf(pattern));
        dialog.selectFile(pattern);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    });
    return path;
}

bool WindowUpdateHost::askOkCancel(const QString &text, Icon icon)
{
    bool ok = false;
    onWindowThread([&] {
        QMessageBox box(boxIcon(icon), QCoreApplication::applicationName(), text,
                        QMessageBox::Ok | QMessageBox::Cancel, m_window);
        ok = box.exec() == QMessageBox::Ok;
    });
    return ok;
}

void WindowUpdateHost::showMessage(const QString &text, Icon icon)
{
    onWindowThread([&] {
        QMessageBox box(boxIcon(icon), QCoreApplication::applicationName(), text, QMessageBox::Ok, m_window);
        box.exec();
    });
}

void WindowUpdateHost::showStatus(const UpdateStatus &status)
{
    if (!m_window)
        return;
    QMetaObject::invokeMethod(m_window, [w = m_window, status] {
        const QString sent = UpdateStatusText::sentBytes(status);
        if (!sent.isNull())
            w->setSentBytesText(sent);
        w->setStatusText(UpdateStatusText::statusLine(
            status, UpdateTexts{w->m_textFinished, w->m_textSuccess, w->m_textTransferring}));
    });
}
