#pragma once

#include <QtGlobal>

// Every wait and time-out of the program goes through a Clock, so that the
// protocol code can run on real time in the program and on virtual time in tests.
class Clock
{
public:
    virtual ~Clock();

    // Milliseconds since an arbitrary start; never goes backwards.
    virtual quint64 nowMs() const = 0;

    // Holds the calling thread for at least ms milliseconds.
    virtual void waitMs(quint32 ms) = 0;
};
