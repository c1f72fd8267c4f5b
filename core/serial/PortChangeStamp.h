#pragma once

#include <QByteArray>

// Tells, far more cheaply than listing them, whether the host's serial ports
// may have changed since an earlier look.
class PortChangeStamp
{
public:
    virtual ~PortChangeStamp();
    // Differs from every earlier value once ports have come or gone; empty
    // where that cannot be told now, which asks for the ports to be listed.
    virtual QByteArray current() = 0;
};
