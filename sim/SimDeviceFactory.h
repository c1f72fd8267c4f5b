#pragma once

#include <memory>

class DeviceModel;
class RecordReplies;

// The faults a simulated device can play.
struct SimFaults {
    bool silent = false;       // answers nothing at all
    int wrongReplies = 0;      // the first n probes (kinds 1, 3, 4) or records get a wrong answer
    int silentRecords = 0;     // the first n records get no answer
    int unplugAfter = -1;      // leaves the bus after n records
    bool shortVersion = false; // one version byte too few
};

// Builds the device model lumetra-sim plays for a device kind.
class SimDeviceFactory
{
public:
    // records, when given, is set to the device's record keeper, or null for a
    // device that takes no update records.
    static std::unique_ptr<DeviceModel> create(int kind, const SimFaults &faults, RecordReplies **records);
};
