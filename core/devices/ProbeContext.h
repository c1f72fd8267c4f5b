#pragma once

#include <QtGlobal>

class UsbUart;

// What a device kind's probe works with: the session, and the connection
// monitor, which turns what the probe finds into the connection states and
// the lamps as soon as it is found.
class ProbeContext
{
public:
    virtual ~ProbeContext();

    virtual UsbUart &session() = 0;
    // Whether one more attempt may start in this tick: a silent or wrongly
    // answering device must not hold the link thread.
    virtual bool mayAttempt(quint64 tickStartMs, int attemptsMade) const = 0;

    // A write failed: the port is closed and both states drop to Off.
    virtual void lost() = 0;
    // The device answered; the monitor reads its version where it has one.
    virtual void answered() = 0;
    // The adaptor is there, but the device did not answer.
    virtual void silent() = 0;

    // Ticks in a row that ended without an answer, for a probe that counts them.
    virtual int &missedTicks() = 0;
};
