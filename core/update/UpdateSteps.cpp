/*
 * Carries out the shared steps of an update procedure against the context's host, monitor and
 * serial session: choosing and confirming the transfer, showing status, exchanging one-byte
 * commands, and ending in failure or success. Every port operation goes through session(), so
 * waits and reads use the session's clock. m_lastReplyCame is written by replyIs and by the
 * exchange's reply read, and missedReplyCause reads it, so the cause must be asked before another
 * such read. m_place gathers the unit count, the unit in progress and the furthest accepted unit,
 * and failureEnding hands them to the host.
 */
#include "core/update/UpdateSteps.h"

#include "core/serial/Clock.h"
#include "core/serial/SerialSession.h"
#include "core/update/MonitorControl.h"
#include "core/update/UpdateHost.h"

#include <algorithm>

UpdateSteps::UpdateSteps(const UpdateContext &context, TransferPlace::Unit unit, UpdateStatus::Wording wording)
    : m_context(context)
    , m_wording(wording)
{
    // Only the kind of unit is known here; chooseTransfer sets the count, and sendingUnit and
    // unitAccepted set the positions.
    m_place.m_unitKind = unit;
}

QString UpdateSteps::endingPausesNote()
{
    // The note is built from the same constants that successEnding waits on, so the two always
    // agree.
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
    // A transfer prepared by the caller takes precedence and no dialog is shown; otherwise the
    // path the dialog returns goes to prepare, which decides what the transfer is.
    const PreparedTransfer transfer =
        m_context.m_prepared ? *m_context.m_prepared : prepare(m_context.m_host.chooseFile(filter, pattern));
    // The count is taken even from a refused transfer, so a later failure ending reports the units
    // of the transfer chosen here.
    m_place.m_units = transfer.m_units.count();
    return transfer;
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
    // Only a refused transfer shows a message; every other state shows nothing.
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
    session().clear(QSerialPort::AllDirections);
}

void UpdateSteps::wait(quint32 ms)
{
    session().clock().waitMs(ms);
}

bool UpdateSteps::send(quint8 command)
{
    return session().sendByte(command);
}

void UpdateSteps::sendPlain(quint8 command)
{
    // The result is bound only so that the nodiscard value is dropped on purpose.
    [[maybe_unused]] const bool sent = send(command);
}

bool UpdateSteps::replyIs(quint32 timeoutMs, quint8 expected)
{
    const std::optional<quint8> reply = session().readReplyByte(timeoutMs);
    // Recorded for missedReplyCause: a timeout and a wrong byte both return false here but name
    // different causes.
    m_lastReplyCame = reply.has_value();
    // Comparing an empty optional with a byte is false, so a timeout never counts as the expected
    // reply.
    return reply == expected;
}

UpdateFailure::Cause UpdateSteps::missedReplyCause() const
{
    return m_lastReplyCame ? UpdateFailure::Cause::Refused : UpdateFailure::Cause::DeviceSilent;
}

void UpdateSteps::skipReply(quint32 timeoutMs)
{
    [[maybe_unused]] const std::optional<quint8> reply = session().readReplyByte(timeoutMs);
}

UpdateSteps::Exchange UpdateSteps::commandExchange(quint8 command, quint32 timeoutMs, quint8 expected,
                                                  quint8 lateAnswer)
{
    // A failed send returns at once, and m_lastReplyCame keeps the value of the previous read.
    if (!send(command))
        return Exchange::SendFailed;
    return replyPastLateAnswersIs(command, timeoutMs, expected, lateAnswer) ? Exchange::Accepted : Exchange::WrongReply;
}

// A read that gets nothing ends it without the expected reply.
bool UpdateSteps::replyPastLateAnswersIs(quint8 command, quint32 timeoutMs, quint8 expected, quint8 lateAnswer)
{
    SerialSession &port = session();
    // One deadline covers every byte read past, so late answers never stretch the wait beyond
    // timeoutMs; with 300 ms starting at 1000, a late byte at 1120 leaves 180 ms for the next
    // read.
    const quint64 deadline = port.clock().nowMs() + timeoutMs;
    std::optional<quint8> reply;
    for (;;) {
        const quint64 now = port.clock().nowMs();
        // Once the deadline has passed, the read is given 0 ms instead of an unsigned remainder
        // that has wrapped around.
        reply = port.readReplyByte(deadline > now ? quint32(deadline - now) : 0);
        if (!reply)
            break;
        // A byte is late if it equals lateAnswer, or, on an echoing adaptor, if it is the
        // command's own echo.
        const bool late = *reply == lateAnswer || (port.echoes() && *reply == command);
        // Stops on the expected byte, on any byte that is not late (a wrong reply), or once the
        // deadline has passed; in that last case the late byte is what gets compared, and the
        // exchange fails.
        if (*reply == expected || !late || port.clock().nowMs() >= deadline)
            break;
    }
    m_lastReplyCame = reply.has_value();
    return reply == expected;
}

void UpdateSteps::drainLateReplies()
{
    SerialSession &port = session();
    // Both the quiet wait and the overall limit are measured from this start.
    const quint64 start = port.clock().nowMs();
    for (;;) {
        const quint64 elapsed = port.clock().nowMs() - start;
        if (elapsed >= kDrainLimitMs)
            break;
        // Each read waits for the quiet time but never past the limit; 430 ms in, the read waits
        // 70 ms instead of 100.
        const quint32 waitMs = std::min<quint64>(kDrainQuietMs, kDrainLimitMs - elapsed);
        const SerialSession::Read dropped = port.readTimed(1, waitMs);
        // A read that brings no byte means the line stayed quiet for the whole wait, which ends
        // the drain.
        if (!dropped.finished || dropped.bytes.isEmpty())
            break;
    }
    // Whatever is still in either direction is dropped, so the next command starts on an empty
    // port.
    clearPort();
}

void UpdateSteps::sendClosingCommands(quint8 command, std::initializer_list<quint8> moreFollows)
{
    for (int i = 0; i < kClosingCommands; ++i) {
        sendPlain(command);
        // Each of the six replies gets its own wait, so a silent device makes this take up to 6 ×
        // 500 = 3000 ms.
        const std::optional<quint8> reply = session().readReplyByte(kClosingReplyMs);
        // A reply listed in moreFollows has a second byte behind it, which is read briefly and
        // dropped so the next round does not take it for its reply.
        if (reply && std::find(moreFollows.begin(), moreFollows.end(), *reply) != moreFollows.end())
            skipReply(kClosingMoreMs);
    }
}

void UpdateSteps::unitAccepted(qint64 number)
{
    // Keeps the furthest unit, so a lower number reported later never moves it back.
    m_place.m_accepted = std::max(m_place.m_accepted, number);
}

void UpdateSteps::failureEnding(UpdateFailure::Cause cause, UpdateFailure::Restart restart)
{
    // Cancellation is checked before port loss, so a program that is ending is reported as Ended
    // even when the port is also gone.
    if (session().clock().waitsCancelled())
        cause = UpdateFailure::Cause::Ended;
    else if (session().portLost())
        cause = UpdateFailure::Cause::DeviceGone;
    // The connection is dropped before the failure box is shown, and the monitor is restarted only
    // after it.
    m_context.m_monitor.dropConnection();
    m_context.m_host.showFailure(UpdateFailure{m_message, m_place, cause, restart});
    restartMonitor();
}

void UpdateSteps::successEnding(const Ending &ending)
{
    // Each pause keeps a stage text in view: Finished for kFinishedPauseMs, then Succeeded for
    // kSuccessPauseMs.
    showStage(UpdateStatus::Stage::Finished);
    wait(kFinishedPauseMs);
    if (ending.m_showClose)
        showStage(UpdateStatus::Stage::Closing);
    // The port is cleared before the closing commands, so replies left over from the transfer are
    // not read as theirs.
    clearPort();
    if (ending.m_closingCommands)
        ending.m_closingCommands();
    showStage(UpdateStatus::Stage::Succeeded);
    wait(kSuccessPauseMs);
    // The monitor is told of the update before it restarts, so it starts from the state that
    // follows an update.
    m_context.m_monitor.markUpdateDone();
    restartMonitor();
}
