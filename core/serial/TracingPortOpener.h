#pragma once

#include "core/serial/PortOpener.h"
#include "core/serial/TracingPort.h"

// Opens ports through another opener and wraps each in a TracingPort.
class TracingPortOpener : public PortOpener
{
public:
    TracingPortOpener(PortOpener &opener, Clock &clock, TracingPort::Listener listener);

    std::unique_ptr<SerialPort> open(const QString &portName, QString *errorText) override;

private:
    PortOpener &m_opener;
    Clock &m_clock;
    TracingPort::Listener m_listener;
};
