#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the system's requests to end the program (SIGTERM, SIGHUP when the
// terminal or the session goes, SIGINT from Ctrl+C) into a signal on the
// event loop, where the program can end in order. A signal handler may do
// next to nothing, so it only writes a byte to a socket the loop watches.
// One at a time; the default handling comes back when it is destroyed. On
// hosts without these signals it never fires.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

signals:
    void endRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
