#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Every wait and time-out of the program goes through a Clock, so that the
// protocol code can run on real time in the program and on virtual time in
// tests, and so that ending the program can cut every wait short.
class Clock
{
public:
    virtual ~Clock();

    // Milliseconds since an arbitrary start; never goes backwards.
    virtual quint64 nowMs() const = 0;

    // Holds the calling thread for at least ms milliseconds; returns at once
    // once the waits are cancelled.
    virtual void waitMs(quint32 ms) = 0;

    // From any thread, for good: the wait in progress and every later one
    // return at once, and the session's exchanges fail, so that a running
    // probe or update ends at its next wait the way it ends when the device
    // is gone.
    void cancelWaits();
    bool waitsCancelled() const { return m_cancelled.load(); }

protected:
    // Sleeps for ms milliseconds or until the waits are cancelled.
    void sleepUnlessCancelled(quint32 ms);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    std::condition_variable m_cancelledChanged;
};
