#include "core/graph/LogHeader.h"

#include <array>

std::optional<qint32> LogHeader::recordIntervalMs(quint8 code)
{
    static constexpr std::array<qint32, 6> intervals{50, 100, 200, 500, 1000, 2000};
    if (code >= intervals.size())
        return std::nullopt;
    return intervals[code];
}

std::optional<LogHeader::DisplayTime> LogHeader::displayTime(quint8 code)
{
    // Every step is 30 divided by the display time, rounded up; the ESC's own
    // table leaves 30 out, and the same rule gives it a step of 1.
    static constexpr std::array<DisplayTime, 8> times{{
        {1, 30}, {10, 3}, {2, 15}, {20, 2}, {3, 10}, {30, 1}, {5, 6}, {60, 1},
    }};
    if (code >= times.size())
        return std::nullopt;
    return times[code];
}
