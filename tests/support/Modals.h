#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs body while the dialog is open, then closes it.
inline void whileOpen(QDialog &dialog, const std::function<void()> &body)
{
    QTimer::singleShot(0, &dialog, [&] {
        body();
        dialog.reject();
    });
    dialog.exec();
}

// Acts on the next modal window of type T that opens, from the event loop
// that runs it.
template <typename T>
void onNextModal(const std::function<void(T *)> &act)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}
