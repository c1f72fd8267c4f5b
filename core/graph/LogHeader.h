#pragma once

#include <QtGlobal>

#include <optional>

// The first block of a data log. Only two of its bytes mean anything to us:
// the record interval code and the display time code.
class LogHeader
{
public:
    static constexpr int kSize = 512;
    static constexpr int kIntervalCodeByte = 1;
    static constexpr int kDisplayCodeByte = 2;

    struct DisplayTime
    {
        qint32 value;          // only compared between two logs
        qint32 horizontalStep; // pixels per sample in both plots
    };

    // Both return nothing for a code the ESC never writes; callers then keep
    // what they had, so a damaged header cannot zero a step.
    static std::optional<qint32> recordIntervalMs(quint8 code);
    static std::optional<DisplayTime> displayTime(quint8 code);
};
