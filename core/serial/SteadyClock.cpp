#include "core/serial/SteadyClock.h"

#include <QThread>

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
    // msleep may wake early on some hosts; the callers rely on "at least".
    const quint64 end = nowMs() + ms;
    for (quint64 now = nowMs(); now < end; now = nowMs())
        QThread::msleep(end - now);
}
