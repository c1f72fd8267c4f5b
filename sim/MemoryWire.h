#pragma once

#include "sim/DeviceLine.h"
#include "sim/DeviceLink.h"

#include <QSerialPort>

#include <QByteArray>
#include <QVector>

class DeviceModel;
class ManualClock;

// The wire between the host and a device model on virtual time. Ports opened
// on it (MemoryPort) see the model's replies; the wire keeps a trace of all
// that crossed it, so a test can check the bytes and their times.
class MemoryWire : public DeviceLink
{
public:
    struct Event {
        enum Type { HostWrite, HostRead, Clear, LineSettings };
        Type type;
        quint64 atMs;
        QByteArray bytes;
        int value = 0;  // the directions cleared, or the baud rate
    };

    MemoryWire(ManualClock &clock, DeviceModel *model);

    quint64 nowMs() const override;
    void send(const QByteArray &bytes, quint32 delayMs = 0) override;
    void echo(quint8 byte) override;
    void unplug() override;

    bool isUnplugged() const { return m_unplugged; }
    // Makes a read finish early, as a driver with an interval time-out would:
    // once some bytes came and no next byte follows within intervalMs, the read
    // ends with what it has. 0 (the default) waits for the full count.
    void setReadInterval(quint32 intervalMs) { m_readIntervalMs = intervalMs; }
    // Makes ports on this wire refuse line settings, as some drivers do.
    void setRefuseSettings(bool refuse) { m_refuseSettings = refuse; }
    // Gives every byte this long on the line, each way: the device hears a
    // byte the host wrote once the bytes before it have crossed, and its
    // answers cross one byte after another. 0 (the default): bytes take no time.
    void setByteTimeMs(quint32 ms);
    bool refusesSettings() const { return m_refuseSettings; }

    bool hostRead(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs);
    bool hostWrite(const quint8 *src, quint32 count, quint32 &bytesWritten);
    void hostClear(QSerialPort::Directions directions);
    void hostConfigure(quint32 baudRate);

    const QVector<Event> &trace() const { return m_trace; }
    // Every byte the host wrote, in order.
    QByteArray written() const;
    // The times of the host's writes and clears, for checking waits.
    QVector<quint64> timesOf(Event::Type type) const;
    int pendingBytes() const { return m_line.pending(); }

private:
    ManualClock &m_clock;
    DeviceModel *m_model;
    DeviceLine m_line;
    QVector<Event> m_trace;
    bool m_unplugged = false;
    quint32 m_readIntervalMs = 0;
    bool m_refuseSettings = false;
    bool m_answering = false;
    quint64 m_answeringAt = 0;      // arrival of the byte the model is taking
};
