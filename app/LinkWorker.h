#pragma once

#include "app/ConnectionMonitor.h"
#include "app/MonitorView.h"
#include "serial/UsbUart.h"

#include <QObject>

#include <atomic>

class Clock;
class PortOpener;
class QTimer;
class UsbDeviceSource;

// Everything that touches the port, on the one link thread: the session, the
// connection monitor driven by timer 1, and the update procedures. Windows
// learn what happens through its queued signals and never wait on it.
class LinkWorker : public QObject, private MonitorView
{
    Q_OBJECT

public:
    static constexpr int kTimer1PeriodMs = 500;

    LinkWorker(Clock &clock, UsbDeviceSource &source, PortOpener &opener, QObject *parent = nullptr);
    ~LinkWorker() override;

    UsbUart &uart() { return m_uart; }
    ConnectionMonitor &monitor() { return m_monitor; }

    // Readable from any thread: while it is true, no kind may be chosen and
    // no second update started.
    bool isUpdateRunning() const { return m_updateRunning.load(); }

public slots:
    void startMonitor();
    void stopMonitor();
    void chooseKind(int kind);
    void setPortOverride(const QString &portName);

signals:
    void connectionChanged(int adaptorState, int deviceState);
    void versionChanged(const QString &text);
    void messageRequested(const QString &text);
    void openProblemChanged(const QString &text);

protected:
    void setUpdateRunning(bool running) { m_updateRunning.store(running); }

private:
    void showConnection(int adaptorState, int deviceState) override;
    void showVersion(const QString &text) override;
    void showMessage(const QString &text) override;
    void showOpenProblem(const QString &text) override;

    UsbUart m_uart;
    ConnectionMonitor m_monitor;
    QTimer *m_timer1 = nullptr;
    std::atomic<bool> m_updateRunning{false};
};
