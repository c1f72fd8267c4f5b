#pragma once

#include "core/devices/ProbeContext.h"

#include <QString>

class DeviceKind;
class MonitorView;
class UsbUart;

// Keeps the session connected and says what is connected: on every tick of
// timer 1 it opens the port if it is closed and runs the probe of the chosen
// device kind. Runs on the link thread, which owns the session.
class ConnectionMonitor : private ProbeContext
{
public:
    // A tick starts a further probe attempt only within this time and this
    // count, so that a silent or wrongly answering device cannot hold the
    // link thread: a tick ends within about two seconds.
    static constexpr quint64 kAttemptWindowMs = 1000;
    static constexpr int kMaxAttempts = 3;

    ConnectionMonitor(UsbUart &uart, MonitorView &view);

    void onTimer();
    // Ends the current connection and configures the session for the kind.
    void chooseKind(const DeviceKind &kind);
    // The chosen kind; null until one is chosen.
    const DeviceKind *kind() const { return m_kind; }

    // Set by a successful update; while it is set, a missing answer leaves
    // the device state as it is. Cleared when the device answers again.
    bool updateDone() const { return m_updateDone; }
    void setUpdateDone(bool done) { m_updateDone = done; }
    // Ticks in a row that ended without the device's answer, where the kind counts them.
    int missCount() const { return m_missCount; }

private:
    UsbUart &session() override;
    bool mayAttempt(quint64 tickStartMs, int attemptsMade) const override;
    void lost() override;
    void answered() override;
    void silent() override;
    int &missedTicks() override;

    void readDeviceVersion();
    void repaint();
    void reportOpenProblem();

    UsbUart &m_uart;
    MonitorView &m_view;
    const DeviceKind *m_kind = nullptr;
    bool m_updateDone = false;
    // Set when the device answers: the next tick does nothing else.
    bool m_skipTick = false;
    int m_missCount = 0;
    QString m_shownOpenProblem;
};
