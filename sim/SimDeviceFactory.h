#pragma once

#include "sim/DeviceModel.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class DeviceKind;
class RecordReplies;

// How a simulated device behaves: its reply delay, how the expansion unit
// reads its entry commands, and the faults it plays.
struct SimFaults {
    quint32 replyDelayMs = 0;  // every answer leaves this long after its question
    bool fourthD6Only = false; // the expansion unit answers only the fourth 0xD6 in a row
    std::optional<quint32> entryDelayMs; // the expansion unit answers 0xD6 this long after it
    bool silent = false;       // answers nothing at all
    int wrongReplies = 0;      // the first n probes (devices behind the adaptor) or records get a wrong answer
    int silentRecords = 0;     // n records get no answer
    int crcErrors = 0;         // n records fail the device's check (kinds 1, 3: 0x12; others 0x00)
    int faultsAfter = 0;       // the record faults begin after this many records answered as usual
    int unplugAfter = -1;      // leaves the bus after n records
    bool shortVersion = false; // one version byte too few
};

// A simulated device: what the wire plays, and inside it the device itself
// with the keeper of the update units it receives.
struct SimDevice {
    // The device, behind the maker's adaptor where its kind echoes.
    std::unique_ptr<DeviceModel> model;
    DeviceModel *device = nullptr;
    RecordReplies *units = nullptr;
};

// Builds the device model that plays a device kind: the model of the kind's
// protocol, made with the kind's identity (its speed, and the maker's adaptor
// where the kind echoes).
class SimDeviceFactory
{
public:
    // What may stand between the maker's adaptor and the device, as a cable
    // does: given the device, the model that passes its bytes on.
    using Between = std::function<std::unique_ptr<DeviceModel>(std::unique_ptr<DeviceModel> device)>;

    // Whether a model speaks the kind's protocol.
    static bool plays(const DeviceKind &kind);
    // No model where none speaks the kind's protocol.
    static SimDevice create(const DeviceKind &kind, const SimFaults &faults = SimFaults(),
                            const Between &between = {});
    // Whether the kind's model answers its entry command after a delay of its own.
    static bool takesEntryDelay(const DeviceKind &kind);
};
