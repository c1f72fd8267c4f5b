#pragma once

#include "core/serial/SerialPort.h"

#include <QByteArray>

#include <functional>
#include <memory>

class Clock;

// Passes every call to another port and tells a listener each byte written and
// read, with its time: what a user attaches to a bug report.
class TracingPort : public SerialPort
{
public:
    using Listener = std::function<void(quint64 atMs, bool written, const QByteArray &bytes)>;

    TracingPort(std::unique_ptr<SerialPort> port, Clock &clock, Listener listener);

    bool read(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs) override;
    bool write(const quint8 *src, quint32 count, quint32 &bytesWritten) override;
    void clear(QSerialPort::Directions directions) override;
    bool configure(quint32 baudRate) override;
    void close() override;
    bool isOpen() const override;
    bool isLost() const override;
    void setClock(const Clock &clock) override;

private:
    std::unique_ptr<SerialPort> m_port;
    Clock &m_clock;
    Listener m_listener;
};
