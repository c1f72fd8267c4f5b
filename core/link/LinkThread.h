#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <memory>

class Clock;
class LinkWorker;
class PortOpener;
class PortSource;
class UpdateHost;

// Starts the link thread with a LinkWorker on the host's real ports and clock,
// and ends it again. Calls here return at once; the work is queued.
class LinkThread : public QObject
{
    Q_OBJECT

public:
    explicit LinkThread(QObject *parent = nullptr);
    // The same on another clock and other ports, for tests.
    LinkThread(std::unique_ptr<Clock> clock, std::unique_ptr<PortSource> source,
               std::unique_ptr<PortOpener> opener, QObject *parent = nullptr);
    // Ends the link as end() does, however long that takes.
    ~LinkThread() override;

    // Null once the link has ended.
    LinkWorker *worker() const { return m_worker; }

    void setPortOverride(const QString &portName);
    void startMonitor();
    // Refused (false) while an update runs; the kind is then left as it was.
    // A kind chosen before startUpdate is the kind that update uses: both go
    // to the link thread in the order they were made.
    bool chooseKind(int kind);
    void setUpdateHost(UpdateHost *host);
    // Starts the Update command on the link thread; false while one runs.
    bool startUpdate();
    bool isUpdateRunning() const;

    // From now on every wait of the link returns at once and every exchange
    // fails: a running probe or update ends at its next wait, an update with
    // its failure ending (port closed). Returns at once.
    void cancel();
    // Cancels, then waits until the link thread has finished or the deadline
    // has passed. True when it has finished: the worker and its session are
    // gone. False when it is held in a call that no cancellation reaches (a
    // driver that does not return): it still uses the worker, the session,
    // the clock and the ports, so this object must not be destroyed. An
    // update waiting for an answer of its host must be released by the host
    // first.
    bool end(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

private:
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<PortSource> m_source;
    std::unique_ptr<PortOpener> m_opener;
    QThread m_thread;
    LinkWorker *m_worker = nullptr;
};
