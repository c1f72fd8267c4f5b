#pragma once

// The connection monitor, as an update procedure sees it: its timer is
// stopped while the procedure uses the port, so that no probe runs between
// its exchanges, and it learns of a successful update.
class MonitorControl
{
public:
    virtual ~MonitorControl();

    virtual void stopMonitor() = 0;
    // Starts the 500 ms tick again; the first tick comes one period later.
    virtual void restartMonitor() = 0;
    // The update succeeded: until the device answers a probe again, a
    // missing answer leaves its lamp as it is.
    virtual void markUpdateDone() = 0;
};
