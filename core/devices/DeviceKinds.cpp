/*
 * A fixed table of the five kinds, looked up by number or by name. find indexes it by kind minus
 * one, so each entry must sit at the index of its kind.
 */
#include "core/devices/DeviceKinds.h"

namespace {
const DeviceKindInfo kKinds[DeviceKinds::kCount] = {
    {1, 1000, false, "vex1", "LMT-001", 0, 19200, true},
    {2, 1001, true, "program-card", "VID_03EB&PID_6119", 1, 19200, false},
    {3, 1002, false, "soltrax", "LMT-001", 0, 1200, true},
    {4, 1003, false, "mirda", "LMT-001", 0, 19200, true},
    {5, 1004, true, "expansion", "VID_10C4&PID_EA60", 1, 19200, true},
};
}

const DeviceKindInfo *DeviceKinds::find(int kind)
{
    return kind >= 1 && kind <= kCount ? &kKinds[kind - 1] : nullptr;
}

int DeviceKinds::fromName(const QString &text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // A number outside 1 to 5, such as "7" or "0", gives 0, the same as an unknown name.
    if (isNumber)
        return find(number) ? number : 0;
    for (const DeviceKindInfo &info : kKinds)
        if (text.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.kind;
    return 0;
}
