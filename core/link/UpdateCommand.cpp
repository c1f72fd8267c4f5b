/*
 * Checks, in order, that the adaptor and the device are Connected and that a kind is chosen, then
 * hands the update to that kind. The first failed check is shown to the host as a message box.
 */
#include "core/link/UpdateCommand.h"

#include "core/devices/DeviceKind.h"
#include "core/update/MonitorControl.h"

UpdateCommand::UpdateCommand(const UpdateContext &context)
    : m_context(context)
{
}

UpdateCommand::StartCheck UpdateCommand::checkStart(const DeviceKind *kind) const
{
    // A missing adaptor is reported first, even when no kind is chosen.
    if (m_context.monitor.adaptorState() != ConnectionState::Connected)
        return {false, QStringLiteral("USB Connection Error!"), UpdateHost::Icon::Error};
    if (m_context.monitor.deviceState() != ConnectionState::Connected)
        return {false, QStringLiteral("ESC Connection Error!"), UpdateHost::Icon::Error};
    if (!kind)
        return {false, QStringLiteral("Please select device!"), UpdateHost::Icon::None};
    return {true, QString(), UpdateHost::Icon::None};
}

void UpdateCommand::onUpdate(const DeviceKind *kind)
{
    const StartCheck check = checkStart(kind);
    if (!check.start) {
        m_context.host.showMessage(check.text, check.icon);
        return;
    }
    // The kind is not null here, since checkStart refuses a null kind.
    kind->runUpdate(m_context);
}
