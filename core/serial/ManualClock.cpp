/*
 * Test time moves only through advance, advanceTo and waitMs, and waits stop moving it once they
 * are cancelled.
 */
#include "core/serial/ManualClock.h"

quint64 ManualClock::nowMs() const
{
    return m_now.load();
}

void ManualClock::waitMs(quint32 ms)
{
    if (!waitsCancelled())
        advance(ms);
}

void ManualClock::advance(quint64 ms)
{
    m_now += ms;
}

void ManualClock::advanceTo(quint64 t)
{
    quint64 now = m_now.load();
    // Retries until t is stored or another thread has already moved the clock to t or past it.
    while (t > now && !m_now.compare_exchange_weak(now, t)) {
    }
}
