#pragma once

// The connection monitor's timer, as an update procedure sees it: stopped while
// the procedure uses the port, so that no probe runs between its exchanges.
class MonitorControl
{
public:
    virtual ~MonitorControl();

    virtual void StopMonitor() = 0;
    // Starts the 500 ms tick again; the first tick comes one period later.
    virtual void RestartMonitor() = 0;
};
