#pragma once

#include "core/serial/Clock.h"

#include <QElapsedTimer>

// The real clock: a monotonic timer and a sleeping wait.
class SteadyClock : public Clock
{
public:
    SteadyClock();

    quint64 nowMs() const override;
    void waitMs(quint32 ms) override;

private:
    QElapsedTimer m_timer;
};
