#include "core/update/UpdateSteps.h"

#include "core/serial/Clock.h"
#include "core/serial/SerialPort.h"
#include "core/serial/UsbUart.h"
#include "core/update/MonitorControl.h"
#include "core/update/UpdateHost.h"

#include <algorithm>

namespace {
constexpr quint32 kLegacyReadPauseMs = 100;
constexpr quint32 kFinishedPauseMs = 1000;
constexpr quint32 kSuccessPauseMs = 2000;
constexpr int kClosingCommands = 6;
constexpr quint32 kClosingReplyMs = 500;
constexpr quint32 kClosingMoreMs = 10;
}

UpdateSteps::UpdateSteps(const UpdateContext &context)
    : m_context(context)
{
}

void UpdateSteps::StopMonitor()
{
    m_context.m_monitor.StopMonitor();
}

void UpdateSteps::RestartMonitor()
{
    m_context.m_monitor.RestartMonitor();
}

QString UpdateSteps::ChooseFile(const QString &filter, const QString &pattern)
{
    return m_context.m_host.ChooseFile(filter, pattern);
}

bool UpdateSteps::ConfirmRun()
{
    return m_context.m_host.AskOkCancel(QString::fromLatin1(kRunUpdate), UpdateHost::Icon::Warning);
}

void UpdateSteps::ShowMessage(const QString &text, UpdateHost::Icon icon)
{
    m_context.m_host.ShowMessage(text, icon);
}

void UpdateSteps::SetStatus(const QString &text)
{
    m_context.m_host.SetStatusText(text);
}

void UpdateSteps::SetSentBytes(quint32 sent)
{
    m_context.m_host.SetSentBytesText(QString::number(sent));
}

void UpdateSteps::ClearPort()
{
    Uart().Purge(SerialPort::PurgeAll);
}

void UpdateSteps::Wait(quint32 ms)
{
    Uart().clock().waitMs(ms);
}

void UpdateSteps::LegacyReadPause()
{
    if (Uart().m_legacyMode)
        Wait(kLegacyReadPauseMs);
}

bool UpdateSteps::Send(quint8 command)
{
    return Uart().SendByte(command) == 0;
}

bool UpdateSteps::ReplyIs(quint32 timeoutMs, quint8 expected)
{
    Uart().ReadReply(1, timeoutMs);
    return Uart().m_rxBuf[0] == expected;
}

UpdateSteps::Exchange UpdateSteps::CommandExchange(quint8 command, quint32 timeoutMs, quint8 expected)
{
    if (!Send(command))
        return Exchange::SendFailed;
    return ReplyIs(timeoutMs, expected) ? Exchange::Accepted : Exchange::WrongReply;
}

void UpdateSteps::DrainLateReplies()
{
    UsbUart &uart = Uart();
    const quint64 start = uart.clock().nowMs();
    for (;;) {
        const quint64 elapsed = uart.clock().nowMs() - start;
        if (elapsed >= kDrainLimitMs)
            break;
        quint8 dropped = 0;
        quint32 read = 0;
        const quint32 waitMs = std::min<quint64>(kDrainQuietMs, kDrainLimitMs - elapsed);
        if (!uart.ReadTimed(uart.Port(), &dropped, 1, read, waitMs) || read == 0)
            break;
    }
    ClearPort();
}

void UpdateSteps::SendClosingCommands(quint8 command, std::initializer_list<quint8> moreFollows)
{
    UsbUart &uart = Uart();
    for (int i = 0; i < kClosingCommands; ++i) {
        Send(command);
        uart.ReadReply(1, kClosingReplyMs);
        const quint8 reply = uart.m_rxBuf[0];
        if (std::find(moreFollows.begin(), moreFollows.end(), reply) != moreFollows.end())
            uart.ReadReply(1, kClosingMoreMs);
    }
}

int UpdateSteps::Percent(qint64 sent, qint64 total)
{
    return total > 0 ? int(sent * 100 / total) : 0;
}

QString UpdateSteps::TransferringText(int percent)
{
    return QStringLiteral("Transferring %1%").arg(percent);
}

void UpdateSteps::FailureEnding()
{
    UsbUart &uart = Uart();
    uart.ClosePort();
    uart.m_adaptorState = 0;
    uart.m_deviceState = 0;
    ShowMessage(m_message, UpdateHost::Icon::None);
    RestartMonitor();
}

void UpdateSteps::SuccessEnding(const Ending &ending)
{
    SetStatus(ending.m_finished);
    Wait(kFinishedPauseMs);
    if (!ending.m_close.isEmpty())
        SetStatus(ending.m_close);
    ClearPort();
    if (ending.m_closingCommands)
        ending.m_closingCommands();
    SetStatus(ending.m_success);
    Wait(kSuccessPauseMs);
    Uart().m_deviceState = 1;
    m_context.m_updateDone = 1;
    RestartMonitor();
}
