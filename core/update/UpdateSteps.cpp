#include "core/update/UpdateSteps.h"

#include "core/serial/Clock.h"
#include "core/serial/SerialPort.h"
#include "core/serial/UsbUart.h"
#include "core/update/MonitorControl.h"
#include "core/update/UpdateHost.h"

#include <algorithm>

namespace {
constexpr quint32 kLegacyReadPauseMs = 100;
}

UpdateSteps::UpdateSteps(const UpdateContext &context, UpdateStatus::Wording wording)
    : m_context(context)
    , m_wording(wording)
{
}

QString UpdateSteps::endingPausesNote()
{
    return QStringLiteral("%1 ms and %2 ms at the end").arg(kFinishedPauseMs).arg(kSuccessPauseMs);
}

QString UpdateSteps::entryQuietNote()
{
    return QStringLiteral("%1 ms of quiet after the first three 0xD6").arg(kDrainQuietMs);
}

void UpdateSteps::stopMonitor()
{
    m_context.m_monitor.stopMonitor();
}

void UpdateSteps::restartMonitor()
{
    m_context.m_monitor.restartMonitor();
}

PreparedTransfer UpdateSteps::chooseTransfer(const QString &filter, const QString &pattern,
                                             const std::function<PreparedTransfer(const QString &)> &prepare)
{
    if (m_context.m_prepared)
        return *m_context.m_prepared;
    return prepare(m_context.m_host.chooseFile(filter, pattern));
}

bool UpdateSteps::confirmRun()
{
    return m_context.m_host.askOkCancel(QString::fromLatin1(kRunUpdate), UpdateHost::Icon::Warning);
}

void UpdateSteps::showMessage(const QString &text, UpdateHost::Icon icon)
{
    m_context.m_host.showMessage(text, icon);
}

void UpdateSteps::showRefusal(const PreparedTransfer &transfer)
{
    if (transfer.m_state == PreparedTransfer::State::Refused)
        showMessage(transfer.m_refusal, transfer.m_refusalIcon);
}

void UpdateSteps::showStage(UpdateStatus::Stage stage, qint64 sent, qint64 total)
{
    m_context.m_host.showStatus(UpdateStatus{stage, m_wording, sent, total});
}

void UpdateSteps::showStarting()
{
    showStage(UpdateStatus::Stage::Starting);
}

void UpdateSteps::showProgress(qint64 sent, qint64 total)
{
    showStage(UpdateStatus::Stage::Transferring, sent, total);
}

void UpdateSteps::clearPort()
{
    uart().purge(SerialPort::PurgeAll);
}

void UpdateSteps::wait(quint32 ms)
{
    uart().clock().waitMs(ms);
}

void UpdateSteps::legacyReadPause()
{
    if (uart().legacyMode())
        wait(kLegacyReadPauseMs);
}

bool UpdateSteps::send(quint8 command)
{
    return uart().sendByte(command) == 0;
}

bool UpdateSteps::replyIs(quint32 timeoutMs, quint8 expected)
{
    uart().readReply(1, timeoutMs);
    return uart().receiveBuffer()[0] == expected;
}

UpdateSteps::Exchange UpdateSteps::commandExchange(quint8 command, quint32 timeoutMs, quint8 expected,
                                                  quint8 lateAnswer)
{
    if (!send(command))
        return Exchange::SendFailed;
    return replyPastLateAnswersIs(command, timeoutMs, expected, lateAnswer) ? Exchange::Accepted : Exchange::WrongReply;
}

// A read that gets nothing ends it, and the byte then in the receive buffer is
// judged, as replyIs judges it.
bool UpdateSteps::replyPastLateAnswersIs(quint8 command, quint32 timeoutMs, quint8 expected, quint8 lateAnswer)
{
    UsbUart &session = uart();
    const quint64 deadline = session.clock().nowMs() + timeoutMs;
    for (;;) {
        const quint64 now = session.clock().nowMs();
        if (session.readReply(1, deadline > now ? quint32(deadline - now) : 0) != UsbUart::ReplyComplete)
            break;
        const quint8 reply = session.receiveBuffer()[0];
        const bool late = reply == lateAnswer || (session.echoes() && reply == command);
        if (reply == expected || !late || session.clock().nowMs() >= deadline)
            break;
    }
    return session.receiveBuffer()[0] == expected;
}

void UpdateSteps::drainLateReplies()
{
    UsbUart &session = uart();
    const quint64 start = session.clock().nowMs();
    for (;;) {
        const quint64 elapsed = session.clock().nowMs() - start;
        if (elapsed >= kDrainLimitMs)
            break;
        quint8 dropped = 0;
        quint32 read = 0;
        const quint32 waitMs = std::min<quint64>(kDrainQuietMs, kDrainLimitMs - elapsed);
        if (!session.readTimed(&dropped, 1, read, waitMs) || read == 0)
            break;
    }
    clearPort();
}

void UpdateSteps::sendClosingCommands(quint8 command, std::initializer_list<quint8> moreFollows)
{
    UsbUart &session = uart();
    for (int i = 0; i < kClosingCommands; ++i) {
        send(command);
        session.readReply(1, kClosingReplyMs);
        const quint8 reply = session.receiveBuffer()[0];
        if (std::find(moreFollows.begin(), moreFollows.end(), reply) != moreFollows.end())
            session.readReply(1, kClosingMoreMs);
    }
}

void UpdateSteps::failureEnding()
{
    uart().dropConnection();
    showMessage(m_message, UpdateHost::Icon::None);
    restartMonitor();
}

void UpdateSteps::successEnding(const Ending &ending)
{
    showStage(UpdateStatus::Stage::Finished);
    wait(kFinishedPauseMs);
    if (ending.m_showClose)
        showStage(UpdateStatus::Stage::Closing);
    clearPort();
    if (ending.m_closingCommands)
        ending.m_closingCommands();
    showStage(UpdateStatus::Stage::Succeeded);
    wait(kSuccessPauseMs);
    uart().setDeviceState(ConnectionState::Silent);
    m_context.m_monitor.markUpdateDone();
    restartMonitor();
}
