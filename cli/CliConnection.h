#pragma once

#include "cli/ConsoleEnd.h"
#include "core/link/ConnectionMonitor.h"
#include "core/link/MonitorView.h"
#include "core/serial/QtPortOpener.h"
#include "core/serial/QtUsbDeviceSource.h"
#include "core/serial/SteadyClock.h"
#include "core/serial/UsbUart.h"

#include <QStringList>

#include <memory>

class DeviceKind;
class TracingPortOpener;

// Opens a device kind's port and probes it the way the window's connection
// monitor does, for lumetra-cli's probe and update commands.
class CliConnection : private MonitorView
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
    UsbUart &uart() { return m_uart; }
    ConnectionMonitor &monitor() { return m_monitor; }

private:
    void showConnection(ConnectionState adaptor, ConnectionState device) override;
    void showVersion(const QString &text) override;
    void showMessage(const QString &text) override;
    void showOpenProblem(const QString &text) override;

    const DeviceKind &m_kind;
    QString m_portOverride;
    SteadyClock m_clock;
    ConsoleEnd m_consoleEnd{m_clock};
    QtUsbDeviceSource m_source;
    QtPortOpener m_opener;
    std::unique_ptr<TracingPortOpener> m_tracingOpener;
    UsbUart m_uart;
    ConnectionMonitor m_monitor;
    QString m_version;
    QStringList m_messages;
    QString m_openProblem;
};
