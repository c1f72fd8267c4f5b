/*
 * Maps device kinds 1 to 5 to their procedures. For the Update button it checks the adaptor state,
 * then the device state, then the chosen kind, and shows the message of the first check that
 * fails. Otherwise it runs that kind's procedure to its end, with m_running set around the run.
 */
#include "core/update/UpdateCommand.h"

#include "core/serial/UsbUart.h"
#include "core/update/UpdateExpansion.h"
#include "core/update/UpdateKind4.h"
#include "core/update/UpdateKinds1And3.h"
#include "core/update/UpdateProgramCard.h"

namespace {
// Both UART states must equal this value before any update starts.
constexpr int kConnected = 2;
constexpr int kNoKind = 0;
constexpr int kVex1 = 1;
constexpr int kProgramCard = 2;
constexpr int kSoltrax = 3;
constexpr int kMirda = 4;
constexpr int kExpansion = 5;
}

UpdateCommand::UpdateCommand(const UpdateContext &context)
    : m_context(context)
{
    // Kinds 1 and 3 use the same procedure class, each instance given its own kind.
    SetProcedure(kVex1, std::make_unique<UpdateKinds1And3>(context, kVex1));
    SetProcedure(kProgramCard, std::make_unique<UpdateProgramCard>(context));
    SetProcedure(kSoltrax, std::make_unique<UpdateKinds1And3>(context, kSoltrax));
    SetProcedure(kMirda, std::make_unique<UpdateKind4>(context));
    SetProcedure(kExpansion, std::make_unique<UpdateExpansion>(context));
}

UpdateCommand::~UpdateCommand() = default;

void UpdateCommand::SetProcedure(int deviceKind, std::unique_ptr<UpdateProcedure> procedure)
{
    m_procedures[deviceKind] = std::move(procedure);
}

UpdateCommand::StartCheck UpdateCommand::CheckStart(int deviceKind) const
{
    // The adaptor is checked first, so a missing adaptor is reported before the device.
    if (m_context.m_uart.m_adaptorState != kConnected)
        return {false, QStringLiteral("USB Connection Error!"), UpdateHost::Icon::Error};
    if (m_context.m_uart.m_deviceState != kConnected)
        return {false, QStringLiteral("ESC Connection Error!"), UpdateHost::Icon::Error};
    if (deviceKind == kNoKind)
        return {false, QStringLiteral("Please select device!"), UpdateHost::Icon::None};
    // A kind with no procedure neither starts nor shows anything, because its text is empty.
    return {m_procedures.count(deviceKind) > 0, QString(), UpdateHost::Icon::None};
}

void UpdateCommand::OnUpdate(int deviceKind)
{
    const StartCheck check = CheckStart(deviceKind);
    if (!check.m_start) {
        if (!check.m_text.isEmpty())
            m_context.m_host.ShowMessage(check.m_text, check.m_icon);
        return;
    }
    m_running = true;
    // at() cannot miss here, since CheckStart has already found the kind in the map.
    m_procedures.at(deviceKind)->Run();
    m_running = false;
}
