#include "core/link/LinkWorker.h"

#include "core/update/UpdateCommand.h"
#include "core/update/UpdateContext.h"

#include <QTimer>

LinkWorker::LinkWorker(Clock &clock, UsbDeviceSource &source, PortOpener &opener, QObject *parent)
    : QObject(parent)
    , m_uart(clock)
    , m_monitor(m_uart, *this)
{
    m_uart.SetDeviceSource(&source);
    m_uart.SetPortOpener(&opener);
}

LinkWorker::~LinkWorker() = default;

void LinkWorker::startMonitor()
{
    // The timer is made on first use so that it belongs to the link thread.
    if (!m_timer1) {
        m_timer1 = new QTimer(this);
        connect(m_timer1, &QTimer::timeout, this, [this] { m_monitor.OnTimer(); });
    }
    m_timer1->start(kTimer1PeriodMs);
}

void LinkWorker::stopMonitor()
{
    if (m_timer1)
        m_timer1->stop();
}

void LinkWorker::chooseKind(int kind)
{
    m_monitor.ChooseKind(kind);
}

bool LinkWorker::tryBeginUpdate()
{
    bool idle = false;
    return m_updateRunning.compare_exchange_strong(idle, true);
}

void LinkWorker::setUpdateHost(UpdateHost *host, const UpdateTexts &texts)
{
    m_updateHost = host;
    m_updateCommand = std::make_unique<UpdateCommand>(UpdateContext{m_uart, *this, *this, m_monitor.m_updateDone, texts});
}

void LinkWorker::runUpdate()
{
    if (m_updateCommand)
        m_updateCommand->OnUpdate(m_monitor.m_deviceKind);
    m_updateRunning.store(false);
    emit updateFinished();
}

void LinkWorker::StopMonitor()
{
    stopMonitor();
}

void LinkWorker::RestartMonitor()
{
    showStates();
    startMonitor();
}

QString LinkWorker::ChooseFile(const QString &filter, const QString &pattern)
{
    return m_updateHost->ChooseFile(filter, pattern);
}

bool LinkWorker::AskOkCancel(const QString &text, Icon icon)
{
    return m_updateHost->AskOkCancel(text, icon);
}

void LinkWorker::ShowMessage(const QString &text, Icon icon)
{
    showStates();
    m_updateHost->ShowMessage(text, icon);
}

void LinkWorker::SetStatusText(const QString &text)
{
    m_updateHost->SetStatusText(text);
}

void LinkWorker::SetSentBytesText(const QString &text)
{
    m_updateHost->SetSentBytesText(text);
}

void LinkWorker::showStates()
{
    emit connectionChanged(m_uart.m_adaptorState, m_uart.m_deviceState);
}

void LinkWorker::setPortOverride(const QString &portName)
{
    m_uart.SetPortOverride(portName);
}

void LinkWorker::showConnection(int adaptorState, int deviceState)
{
    emit connectionChanged(adaptorState, deviceState);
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
