/*
 * Forwards each SerialPort call to its MemoryWire while open; once closed, reads and writes fail
 * with zero bytes and clears are dropped, but the wire keeps its pending bytes.
 */
#include "sim/MemoryPort.h"

#include "sim/MemoryWire.h"

MemoryPort::MemoryPort(MemoryWire &wire)
    : m_wire(wire)
{
}

bool MemoryPort::read(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs)
{
    bytesRead = 0;
    return m_open && m_wire.hostRead(dst, count, bytesRead, timeoutMs);
}

bool MemoryPort::write(const quint8 *src, quint32 count, quint32 &bytesWritten)
{
    bytesWritten = 0;
    return m_open && m_wire.hostWrite(src, count, bytesWritten);
}

void MemoryPort::clear(QSerialPort::Directions directions)
{
    if (m_open)
        m_wire.hostClear(directions);
}

bool MemoryPort::configure(quint32 baudRate)
{
    // A refused setting never reaches the wire, so it leaves no LineSettings event in the trace.
    if (!m_open || m_wire.isUnplugged() || m_wire.refusesSettings())
        return false;
    m_wire.hostConfigure(baudRate);
    return true;
}

void MemoryPort::close()
{
    m_open = false;
}

bool MemoryPort::isOpen() const
{
    return m_open;
}

bool MemoryPort::isLost() const
{
    return m_wire.isUnplugged();
}
