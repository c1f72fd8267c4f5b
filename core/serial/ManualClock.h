#pragma once

#include "core/serial/Clock.h"

#include <atomic>

// Virtual time for tests: waiting moves the clock forward at once, unless
// the waits are cancelled.
class ManualClock : public Clock
{
public:
    quint64 nowMs() const override;
    void waitMs(quint32 ms) override;

    void advance(quint64 ms);
    // Moves the clock to t; a t in the past leaves it where it is.
    void advanceTo(quint64 t);

private:
    std::atomic<quint64> m_now{0};
};
