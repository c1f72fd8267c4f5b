#include "core/link/UpdateCommand.h"

#include "core/devices/DeviceKind.h"
#include "core/update/MonitorControl.h"

UpdateCommand::UpdateCommand(const UpdateContext &context)
    : m_context(context)
{
}

UpdateCommand::StartCheck UpdateCommand::checkStart(const DeviceKind *kind) const
{
    if (m_context.m_monitor.adaptorState() != ConnectionState::Connected)
        return {false, QStringLiteral("USB Connection Error!"), UpdateHost::Icon::Error};
    if (m_context.m_monitor.deviceState() != ConnectionState::Connected)
        return {false, QStringLiteral("ESC Connection Error!"), UpdateHost::Icon::Error};
    if (!kind)
        return {false, QStringLiteral("Please select device!"), UpdateHost::Icon::None};
    return {true, QString(), UpdateHost::Icon::None};
}

void UpdateCommand::onUpdate(const DeviceKind *kind)
{
    const StartCheck check = checkStart(kind);
    if (!check.m_start) {
        m_context.m_host.showMessage(check.m_text, check.m_icon);
        return;
    }
    kind->runUpdate(m_context);
}
