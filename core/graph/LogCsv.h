#pragma once

#include <QByteArray>

class LogSlot;

// A loaded log as comma-separated text: a header row, then one row per
// sample with its time and every channel in its own unit.
class LogCsv
{
public:
    static QByteArray of(const LogSlot &log);
};
