#pragma once

#include <QtGlobal>

class SerialSession;

// What a device kind's probe works with: the session, and the connection
// monitor, which keeps the connection states and turns what the probe finds
// into them and the lamps as soon as it is found.
class ProbeContext
{
public:
    virtual ~ProbeContext();

    virtual SerialSession &session() = 0;
    // The adaptor's port is open and no write has failed since: the probes
    // poll only then.
    virtual bool adaptorConnected() const = 0;
    // The device answered its probe.
    virtual bool deviceConnected() const = 0;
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
