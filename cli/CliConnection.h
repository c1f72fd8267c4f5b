#pragma once

#include "cli/ConsoleEnd.h"
#include "core/link/ConnectionMonitor.h"
#include "core/link/MonitorView.h"
#include "core/serial/PortFinder.h"
#include "core/serial/QtPortOpener.h"
#include "core/serial/QtPortSource.h"
#include "core/serial/SerialSession.h"
#include "core/serial/SteadyClock.h"
#include "core/update/MonitorControl.h"

#include <QStringList>

#include <memory>

class DeviceKind;
class TracingPortOpener;

// Opens a device kind's port and probes it the way the window's connection
// monitor does, for lumetra-cli's probe and update commands. To an update it
// is the monitor, without a timer to stop: the terminal's update is the
// port's only user.
class CliConnection : public MonitorControl, private MonitorView
{
public:
    CliConnection(const DeviceKind &kind, const QString &portOverride, bool trace);
    ~CliConnection() override;

    // Runs the monitor's ticks until the device answers or timeoutMs passed.
    bool connect(quint64 timeoutMs);
    // Why connect failed, for the user.
    QString failure() const;
    QString version() const { return m_version; }
    QStringList messages() const { return m_messages; }

    Clock &clock() { return m_clock; }
    SerialSession &session() { return m_session; }
    const ConnectionMonitor &monitor() const { return m_monitor; }

    void stopMonitor() override;
    void restartMonitor() override;
    ConnectionState adaptorState() const override;
    ConnectionState deviceState() const override;
    void dropConnection() override;
    void markUpdateDone() override;

private:
    void showConnection(ConnectionState adaptor, ConnectionState device) override;
    void showVersion(const QString &text) override;
    void showMessage(const QString &text) override;
    void showOpenProblem(const QString &text) override;

    const DeviceKind &m_kind;
    QString m_portOverride;
    SteadyClock m_clock;
    ConsoleEnd m_consoleEnd{m_clock};
    QtPortSource m_source;
    PortFinder m_finder;
    QtPortOpener m_opener;
    std::unique_ptr<TracingPortOpener> m_tracingOpener;
    SerialSession m_session;
    ConnectionMonitor m_monitor;
    QString m_version;
    QStringList m_messages;
    QString m_openProblem;
};
