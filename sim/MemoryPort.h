#pragma once

#include "core/serial/SerialPort.h"

class MemoryWire;

// An open port on a MemoryWire. Closing it leaves the wire and its trace.
class MemoryPort : public SerialPort
{
public:
    explicit MemoryPort(MemoryWire &wire);

    bool read(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs) override;
    bool write(const quint8 *src, quint32 count, quint32 &bytesWritten) override;
    void clear(QSerialPort::Directions directions) override;
    bool configure(quint32 baudRate) override;
    void close() override;
    bool isOpen() const override;
    bool isLost() const override;

private:
    MemoryWire &m_wire;
    bool m_open = true;
};
