#pragma once

#include "core/link/ConnectionMonitor.h"
#include "core/link/MonitorView.h"
#include "core/serial/PortFinder.h"
#include "core/serial/SerialSession.h"
#include "core/update/MonitorControl.h"
#include "core/update/UpdateHost.h"

#include <QObject>

#include <atomic>

class Clock;
class PortOpener;
class PortSource;
class QTimer;

// Everything that touches the port, on the one link thread: the session, the
// connection monitor driven by timer 1, and the update procedures. Windows
// learn what happens through its queued signals and never wait on it.
class LinkWorker : public QObject, private MonitorView, private MonitorControl, private UpdateHost
{
    Q_OBJECT

public:
    static constexpr int kTimer1PeriodMs = 500;

    LinkWorker(Clock &clock, PortSource &source, PortOpener &opener, QObject *parent = nullptr);
    ~LinkWorker() override;

    SerialSession &session() { return m_session; }
    ConnectionMonitor &monitor() { return m_monitor; }

    // Readable from any thread: while it is true, no kind may be chosen and
    // no second update started. It is set before the update is queued, so a
    // kind change queued before it still runs, before the update.
    bool isUpdateRunning() const { return m_updateRunning.load(); }
    // Claims the port for an update, from any thread; false when one runs.
    // A claim made is told by updateRunningChanged(true) on the claiming thread.
    bool tryBeginUpdate();

    // Who answers the update's questions and shows its status. Set before
    // the first update.
    void setUpdateHost(UpdateHost *host);

public slots:
    void startMonitor();
    void stopMonitor() override;
    // Runs in the order it was queued; a change made while an update runs is
    // refused before it is queued (LinkThread::chooseKind). An unknown
    // number changes nothing. Another kind than the one chosen before clears
    // that kind's version and update status.
    void chooseKind(int kind);
    void setPortOverride(const QString &portName);
    // Runs the Update command for the chosen kind; tryBeginUpdate first.
    void runUpdate();

signals:
    void connectionChanged(ConnectionState adaptor, ConnectionState device);
    void versionChanged(const QString &text);
    void messageRequested(const QString &text);
    void openProblemChanged(const QString &text);
    // True from the claim of an update until it has ended; while it is true,
    // a kind change and a second start are refused.
    void updateRunningChanged(bool running);
    // What the status line says of an update no longer holds: the update
    // failed or did not start (sent before its box shows), or another kind
    // was chosen.
    void statusCleared();

private:
    void showConnection(ConnectionState adaptor, ConnectionState device) override;
    void showVersion(const QString &text) override;
    void showMessage(const QString &text) override;
    void showOpenProblem(const QString &text) override;
    void restartMonitor() override;
    ConnectionState adaptorState() const override;
    ConnectionState deviceState() const override;
    void dropConnection() override;
    void markUpdateDone() override;

    // The update's questions go to the window's host; the lamps are shown
    // anew before its boxes and when it hands the port back, as both endings
    // change the connection states.
    QString chooseFile(const QString &filter, const QString &pattern) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    void showMessage(const QString &text, Icon icon) override;
    void showFailure(const UpdateFailure &failure) override;
    void showStatus(const UpdateStatus &status) override;
    void showStates();
    // Clears a status of this update that is no success, once.
    void endProgressText();

    PortFinder m_finder;
    SerialSession m_session;
    ConnectionMonitor m_monitor;
    QTimer *m_timer1 = nullptr;
    UpdateHost *m_updateHost = nullptr;
    std::atomic<bool> m_updateRunning{false};
    // A status of the running update is shown and is not its success.
    bool m_progressShown = false;
};
