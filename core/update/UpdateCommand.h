#pragma once

#include "core/update/UpdateContext.h"
#include "core/update/UpdateHost.h"

#include <QString>

#include <atomic>
#include <map>
#include <memory>

class UpdateProcedure;

// The Update button: checks that the adaptor and the device are both connected,
// then runs the chosen device kind's procedure on the calling (link) thread.
class UpdateCommand
{
public:
    struct StartCheck {
        bool m_start = false;
        // Shown when the update does not start; empty: nothing is shown.
        QString m_text;
        UpdateHost::Icon m_icon = UpdateHost::Icon::None;
    };

    // Comes with the procedures of all five kinds.
    explicit UpdateCommand(const UpdateContext &context);
    ~UpdateCommand();

    // Adds or replaces the procedure of a device kind.
    void SetProcedure(int deviceKind, std::unique_ptr<UpdateProcedure> procedure);

    StartCheck CheckStart(int deviceKind) const;
    // Runs to the end of the update, or shows why it cannot start.
    void OnUpdate(int deviceKind);
    // True while OnUpdate runs; safe to ask from any thread.
    bool IsRunning() const { return m_running.load(); }

private:
    UpdateContext m_context;
    std::map<int, std::unique_ptr<UpdateProcedure>> m_procedures;
    std::atomic<bool> m_running{false};
};
