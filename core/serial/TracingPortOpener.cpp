/*
 * Opens through another opener and wraps each port it yields in a tracer that shares this opener's
 * clock and a copy of its listener.
 */
#include "core/serial/TracingPortOpener.h"

TracingPortOpener::TracingPortOpener(PortOpener &opener, Clock &clock, TracingPort::Listener listener)
    : m_opener(opener)
    , m_clock(clock)
    , m_listener(std::move(listener))
{
}

std::unique_ptr<SerialPort> TracingPortOpener::open(const QString &portName, QString *errorText)
{
    std::unique_ptr<SerialPort> port = m_opener.open(portName, errorText);
    if (!port)
        return nullptr;
    return std::make_unique<TracingPort>(std::move(port), m_clock, m_listener);
}
