#pragma once

#include <QByteArray>
#include <QString>

class MonitorView;
class UsbUart;

// Keeps the session connected and says what is connected: on every tick of
// timer 1 it opens the port if it is closed and probes the device of the
// chosen kind. Runs on the link thread, which owns the session.
class ConnectionMonitor
{
public:
    // A tick starts a further probe attempt only within this time and this
    // count, so that a silent or wrongly answering device cannot hold the
    // link thread: a tick ends within about two seconds.
    static constexpr quint64 kAttemptWindowMs = 1000;
    static constexpr int kMaxAttempts = 3;

    ConnectionMonitor(UsbUart &uart, MonitorView &view);

    void OnTimer();
    // Ends the current connection and configures the session for kind 1 to 5.
    void ChooseKind(int kind);

    void PollKinds1And3();
    void PollProgramCard();
    void PollKind4();
    void PollExpansion();
    void ReadDeviceVersion();

    int m_deviceKind = 0;
    int m_updateDone = 0;
    QString m_message;
    const QByteArray m_probePacket;

    static QByteArray BuildProbePacket();

private:
    // Writes a one-byte poll and takes its echo; false, after Lost, when the
    // byte did not go out.
    bool SendPoll(quint8 command);
    void Lost();
    void Answered(bool readVersion);
    void Silent();
    void Repaint();
    void CountMisses();
    bool mayAttempt(quint64 tickStartMs, int attemptsMade) const;
    void reportOpenProblem();

    UsbUart &m_uart;
    MonitorView &m_view;
    QString m_shownOpenProblem;
};
