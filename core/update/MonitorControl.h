#pragma once

#include "core/serial/ConnectionState.h"

// The connection monitor, as an update procedure sees it: the two connection
// states it keeps, which the Update button checks and both endings change,
// and its timer, stopped while the procedure uses the port so that no probe
// runs between its exchanges.
class MonitorControl
{
public:
    virtual ~MonitorControl();

    virtual void stopMonitor() = 0;
    // Starts the 500 ms tick again; the first tick comes one period later.
    virtual void restartMonitor() = 0;

    virtual ConnectionState adaptorState() const = 0;
    virtual ConnectionState deviceState() const = 0;
    // The update failed: the port is closed and both states drop to Off, so
    // that the monitor finds the device anew.
    virtual void dropConnection() = 0;
    // The update succeeded: the device state is Silent, and until the device
    // answers a probe again, a missing answer leaves its lamp as it is.
    virtual void markUpdateDone() = 0;
};
