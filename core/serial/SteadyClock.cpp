#include "core/serial/SteadyClock.h"

SteadyClock::SteadyClock()
{
    m_timer.start();
}

quint64 SteadyClock::nowMs() const
{
    return quint64(m_timer.elapsed());
}

void SteadyClock::waitMs(quint32 ms)
{
    // A sleep may end early on some hosts; the callers rely on "at least".
    const quint64 end = nowMs() + ms;
    for (quint64 now = nowMs(); now < end && !waitsCancelled(); now = nowMs())
        sleepUnlessCancelled(quint32(end - now));
}
