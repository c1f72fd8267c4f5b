#pragma once

#include "core/update/TransferPlace.h"

#include <QString>

// An update that failed: the text of the step that failed, where the
// transfer stood, and what became of the device, for what the user is told
// to do next.
struct UpdateFailure {
    enum class Cause {
        DeviceGone,    // its port went away or took no more bytes: unplugged
        DeviceSilent,  // it stopped answering
        Refused,       // it answered, but not what the step needed
        Ended,         // the program was asked to end while the update ran
    };

    // How the device takes the next update. Every procedure starts its
    // transfer over from the first unit; a device that a failure left waiting
    // in the middle of its entry into update mode must be switched off and
    // on first, since the entry of the next update cannot bring it out.
    enum class Restart { Again, AfterPowerCycle };

    QString m_text;
    TransferPlace m_place;
    Cause m_cause = Cause::DeviceSilent;
    Restart m_restart = Restart::Again;
};
