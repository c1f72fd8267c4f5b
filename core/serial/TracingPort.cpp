/*
 * Wraps another port and reports each byte that actually moves through it to a listener, stamped
 * with the session clock's time once the call returns; clearing, configuring, closing and state
 * queries pass straight through untraced.
 */
#include "core/serial/TracingPort.h"

#include "core/serial/Clock.h"

TracingPort::TracingPort(std::unique_ptr<SerialPort> port, Clock &clock, Listener listener)
    : m_port(std::move(port))
    , m_clock(clock)
    , m_listener(std::move(listener))
{
}

bool TracingPort::read(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs)
{
    const bool finished = m_port->read(dst, count, bytesRead, timeoutMs);
    // Fires whenever bytes came, even when the read did not finish; written is false, and the copy
    // spans only bytesRead bytes.
    if (bytesRead > 0)
        m_listener(m_clock.nowMs(), false, QByteArray(reinterpret_cast<const char *>(dst), int(bytesRead)));
    return finished;
}

bool TracingPort::write(const quint8 *src, quint32 count, quint32 &bytesWritten)
{
    const bool ok = m_port->write(src, count, bytesWritten);
    if (bytesWritten > 0)
        m_listener(m_clock.nowMs(), true, QByteArray(reinterpret_cast<const char *>(src), int(bytesWritten)));
    return ok;
}

void TracingPort::clear(QSerialPort::Directions directions)
{
    m_port->clear(directions);
}

bool TracingPort::configure(quint32 baudRate)
{
    return m_port->configure(baudRate);
}

void TracingPort::close()
{
    m_port->close();
}

bool TracingPort::isOpen() const
{
    return m_port->isOpen();
}

bool TracingPort::isLost() const
{
    return m_port->isLost();
}

// Only the inner port gets the new clock; the timestamps keep using the clock given at
// construction.
void TracingPort::setClock(const Clock &clock)
{
    m_port->setClock(clock);
}
