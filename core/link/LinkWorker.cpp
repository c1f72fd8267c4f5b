/*
 * Joins the link thread's pieces: one port finder, session and connection monitor. The worker is
 * itself the monitor's view and the update's monitor control and host. Timer 1 calls the monitor
 * every 500 ms. What the monitor and the update report leaves as signals, and the update's
 * questions go on to the host given by setUpdateHost.
 */
#include "core/link/LinkWorker.h"

#include "core/devices/DeviceKindRegistry.h"
#include "core/link/LinkDisplay.h"
#include "core/link/UpdateCommand.h"
#include "core/update/UpdateContext.h"
#include "core/update/UpdateStatus.h"

#include <QTimer>

LinkWorker::LinkWorker(Clock &clock, PortSource &source, PortOpener &opener, QObject *parent)
    : QObject(parent)
    , m_finder(source)
    , m_session(clock)
    , m_monitor(m_session, m_finder, *this)
{
    m_session.setPortOpener(&opener);
}

LinkWorker::~LinkWorker() = default;

void LinkWorker::startMonitor()
{
    // The timer is made on first use so that it belongs to the link thread.
    if (!m_timer1) {
        m_timer1 = new QTimer(this);
        connect(m_timer1, &QTimer::timeout, this, [this] { m_monitor.onTimer(); });
    }
    // Starting a running timer again only restarts its period.
    m_timer1->start(kTimer1PeriodMs);
}

void LinkWorker::stopMonitor()
{
    if (m_timer1)
        m_timer1->stop();
}

void LinkWorker::chooseKind(int kind)
{
    const DeviceKind *chosen = DeviceKindRegistry::find(kind);
    if (!chosen)
        return;
    // Clears the version and status only when one kind replaces another; a first choice or the
    // same kind again keeps them.
    if (m_monitor.kind() && m_monitor.kind() != chosen) {
        emit versionChanged(QString());
        emit statusCleared();
    }
    m_monitor.chooseKind(*chosen);
}

bool LinkWorker::tryBeginUpdate()
{
    bool idle = false;
    // Only a caller that finds false and stores true wins; every other caller sees true and is
    // refused.
    if (!m_updateRunning.compare_exchange_strong(idle, true))
        return false;
    emit updateRunningChanged(true);
    return true;
}

void LinkWorker::setUpdateHost(UpdateHost *host)
{
    m_updateHost = host;
}

void LinkWorker::runUpdate()
{
    m_progressShown = false;
    // With no host the command is skipped, but the claim is still released as after a run.
    if (m_updateHost)
        UpdateCommand(UpdateContext{m_session, *this, *this}).onUpdate(m_monitor.kind());
    // Clears a status of this update that is no success, so no progress remains on the status
    // line.
    endProgressText();
    // Released before the signal, so a receiver that asks isUpdateRunning already reads false.
    m_updateRunning.store(false);
    emit updateRunningChanged(false);
}

void LinkWorker::restartMonitor()
{
    // Shows the lamps anew before ticks resume, as the update may have changed both states.
    showStates();
    startMonitor();
}

ConnectionState LinkWorker::adaptorState() const
{
    return m_monitor.adaptorState();
}

ConnectionState LinkWorker::deviceState() const
{
    return m_monitor.deviceState();
}

void LinkWorker::dropConnection()
{
    m_monitor.dropConnection();
}

void LinkWorker::markUpdateDone()
{
    m_monitor.markUpdateDone();
}

QString LinkWorker::chooseFile(const QString &filter, const QString &pattern)
{
    // These host calls come only from the UpdateCommand built in runUpdate, which is built only
    // when a host is set.
    return m_updateHost->chooseFile(filter, pattern);
}

bool LinkWorker::askOkCancel(const QString &text, Icon icon)
{
    return m_updateHost->askOkCancel(text, icon);
}

// An update shows a box only when it fails or does not start: its progress
// text is gone before the box shows.
void LinkWorker::showMessage(const QString &text, Icon icon)
{
    showStates();
    endProgressText();
    m_updateHost->showMessage(text, icon);
}

void LinkWorker::showFailure(const UpdateFailure &failure)
{
    showStates();
    endProgressText();
    m_updateHost->showFailure(failure);
}

void LinkWorker::showStatus(const UpdateStatus &status)
{
    // Noted so that endProgressText knows whether a non-success status is left to clear.
    m_progressShown = LinkDisplay::showsTransfer(status);
    m_updateHost->showStatus(status);
}

void LinkWorker::endProgressText()
{
    // Clears at most once per shown status; a success status or none sends nothing.
    if (!m_progressShown)
        return;
    m_progressShown = false;
    emit statusCleared();
}

void LinkWorker::showStates()
{
    emit connectionChanged(m_monitor.adaptorState(), m_monitor.deviceState());
}

void LinkWorker::setPortOverride(const QString &portName)
{
    m_monitor.setPortOverride(portName);
}

void LinkWorker::showConnection(ConnectionState adaptor, ConnectionState device)
{
    emit connectionChanged(adaptor, device);
}

void LinkWorker::showVersion(const QString &text)
{
    emit versionChanged(text);
}

void LinkWorker::showMessage(const QString &text)
{
    emit messageRequested(text);
}

void LinkWorker::showOpenProblem(const QString &text)
{
    emit openProblemChanged(text);
}
