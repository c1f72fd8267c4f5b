/*
 * Every Clock shares one cancellation flag, set once, and a timed sleep that wakes early when the
 * flag is set.
 */
#include "core/serial/Clock.h"

#include <chrono>

Clock::~Clock() = default;

void Clock::cancelWaits()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set under the mutex, so a sleeper cannot miss the notify between checking
        // the flag and starting its wait.
        m_cancelled.store(true);
    }
    m_cancelledChanged.notify_all();
}

void Clock::sleepUnlessCancelled(quint32 ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cancelledChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_cancelled.load(); });
}
