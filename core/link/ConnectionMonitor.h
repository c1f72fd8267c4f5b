#pragma once

#include "core/devices/ProbeContext.h"
#include "core/serial/ConnectionState.h"
#include "core/serial/UsbMatch.h"

#include <QString>

class DeviceKind;
class MonitorView;
class PortFinder;
class SerialSession;

// Keeps the session connected and says what is connected: on every tick of
// timer 1 it opens the port of the chosen kind's device if it is closed and
// runs that kind's probe. It keeps the two connection states the lamps show
// and the Update button checks. Runs on the link thread, which owns the
// session.
class ConnectionMonitor : private ProbeContext
{
public:
    // A tick starts a further probe attempt only within this time and this
    // count, so that a silent or wrongly answering device cannot hold the
    // link thread: a tick ends within about two seconds.
    static constexpr quint64 kAttemptWindowMs = 1000;
    static constexpr int kMaxAttempts = 3;

    ConnectionMonitor(SerialSession &session, PortFinder &finder, MonitorView &view);

    void onTimer();
    // Ends the current connection and sets the session up for the kind.
    void chooseKind(const DeviceKind &kind);
    // The chosen kind; null until one is chosen.
    const DeviceKind *kind() const { return m_kind; }
    // The USB device whose port the ticks open: the chosen kind's, or a
    // default one before any kind is chosen.
    const UsbMatch &match() const { return m_match; }
    // Opens this port for every kind instead of looking for the device.
    void setPortOverride(const QString &portName) { m_portOverride = portName; }

    ConnectionState adaptorState() const { return m_adaptorState; }
    ConnectionState deviceState() const { return m_deviceState; }
    // Closes the port and sets both states to Off, so that the next tick
    // starts over from discovery.
    void dropConnection();
    // An update succeeded: the device state is Silent, and until the device
    // answers again a missing answer leaves it as it is.
    void markUpdateDone();
    bool updateDone() const { return m_updateDone; }
    // Ticks in a row that ended without the device's answer, where the kind counts them.
    int missCount() const { return m_missCount; }

private:
    SerialSession &session() override;
    bool adaptorConnected() const override;
    bool deviceConnected() const override;
    bool mayAttempt(quint64 tickStartMs, int attemptsMade) const override;
    void lost() override;
    void answered() override;
    void silent() override;
    int &missedTicks() override;

    void openPort();
    void readDeviceVersion();
    void repaint();
    void reportOpenProblem();

    SerialSession &m_session;
    PortFinder &m_finder;
    MonitorView &m_view;
    const DeviceKind *m_kind = nullptr;
    UsbMatch m_match;
    QString m_portOverride;
    ConnectionState m_adaptorState = ConnectionState::Off;
    ConnectionState m_deviceState = ConnectionState::Off;
    bool m_updateDone = false;
    // Set when the device answers: the next tick does nothing else.
    bool m_skipTick = false;
    int m_missCount = 0;
    QString m_shownOpenProblem;
};
