#pragma once

#include "core/update/UpdateContext.h"
#include "core/update/UpdateHost.h"

#include <QString>

class DeviceKind;

// The Update button: checks that the adaptor and the device are both
// connected, then runs the chosen device kind's procedure on the calling (the
// link) thread.
class UpdateCommand
{
public:
    struct StartCheck {
        bool start = false;
        // Shown when the update does not start.
        QString text;
        UpdateHost::Icon icon = UpdateHost::Icon::None;
    };

    explicit UpdateCommand(const UpdateContext &context);

    // kind: null when none has been chosen.
    StartCheck checkStart(const DeviceKind *kind) const;
    // Runs to the end of the update, or shows why it cannot start.
    void onUpdate(const DeviceKind *kind);

private:
    UpdateContext m_context;
};
