#pragma once

#include "core/update/PreparedTransfer.h"
#include "core/update/TransferPlace.h"
#include "core/update/UpdateContext.h"
#include "core/update/UpdateFailure.h"
#include "core/update/UpdateHost.h"
#include "core/update/UpdateStatus.h"

#include <QString>

#include <functional>
#include <initializer_list>

class SerialSession;

// The steps every update procedure takes alike: the file choice and the
// confirmation, the status line, the monitor, the one-byte command exchange,
// and the two ways an update ends.
class UpdateSteps
{
public:
    enum class Exchange { Accepted, SendFailed, WrongReply };

    struct Ending {
        // Whether "CLOSE" follows the first pause.
        bool m_showClose = false;
        // The kind's closing commands, sent after the port is cleared.
        std::function<void()> m_closingCommands;
    };

    static constexpr const char *kRunUpdate = "Run Update!";
    static constexpr const char *kReadFileError = "Read File Error!";
    // The success ending's pauses: after the finished text, after the success text.
    static constexpr quint32 kFinishedPauseMs = 1000;
    static constexpr quint32 kSuccessPauseMs = 2000;
    static constexpr qint64 kEndingPausesMs = kFinishedPauseMs + kSuccessPauseMs;
    // The adaptor's devices are closed with one command six times over.
    static constexpr int kClosingCommands = 6;
    static constexpr quint32 kClosingReplyMs = 500;
    static constexpr quint32 kClosingMoreMs = 10;
    // See drainLateReplies.
    static constexpr quint32 kDrainQuietMs = 100;
    static constexpr quint32 kDrainLimitMs = 500;

    // unit: what the procedure's transfer is made of, blocks or records.
    UpdateSteps(const UpdateContext &context, TransferPlace::Unit unit,
                UpdateStatus::Wording wording = UpdateStatus::Wording::Fixed);

    // For the dry runs: where the success ending's pauses and the drain's
    // quiet after the first three 0xD6 of an entry sequence come from.
    static QString endingPausesNote();
    static QString entryQuietNote();

    SerialSession &session() const { return m_context.m_session; }

    void stopMonitor();
    void restartMonitor();

    // The transfer to send: the one the caller prepared, or else the file the
    // user chooses in a dialog of filter and pattern, read by prepare.
    PreparedTransfer chooseTransfer(const QString &filter, const QString &pattern,
                                    const std::function<PreparedTransfer(const QString &)> &prepare);
    // "Run Update!" with OK and Cancel; true for OK.
    bool confirmRun();
    void showMessage(const QString &text, UpdateHost::Icon icon);
    // Says why a transfer is not sent; a file never chosen says nothing.
    void showRefusal(const PreparedTransfer &transfer);
    void showStarting();
    void showProgress(qint64 sent, qint64 total);

    // Drops what both directions of the port hold.
    void clearPort();
    void wait(quint32 ms);

    // Writes a command byte (and takes its echo where the adaptor echoes); true
    // when exactly that byte was written.
    [[nodiscard]] bool send(quint8 command);
    // A plain send: the command goes out like send's, and whether it did is
    // not looked at.
    void sendPlain(quint8 command);
    // Reads one reply byte; true when it came in time and is expected.
    [[nodiscard]] bool replyIs(quint32 timeoutMs, quint8 expected);
    // Why the last reply that replyIs or commandExchange read was not the
    // one expected: it did not come, or it was another.
    UpdateFailure::Cause missedReplyCause() const;
    // Reads one reply byte and drops it, whatever came.
    void skipReply(quint32 timeoutMs);
    // The one-byte command exchange: send, then the reply; no reply is read
    // after a failed send. Answers to earlier commands, each lateAnswer, may
    // still be on their way, and one of them can come just ahead of the
    // command's echo and be taken for it, leaving the echo where the reply is
    // read. So bytes equal to lateAnswer, and where the adaptor echoes the
    // command itself, are read past until another byte comes or timeoutMs
    // has passed since the reply read began; no byte is sent in addition and
    // no wait is longer.
    [[nodiscard]] Exchange commandExchange(quint8 command, quint32 timeoutMs, quint8 expected, quint8 lateAnswer);

    // After commands whose replies are not read: reads and drops what comes
    // until the line has been quiet for kDrainQuietMs, for at most
    // kDrainLimitMs, then clears the port. A device that answers those
    // commands a little late would otherwise have its answers taken for the
    // echo or the reply of the next command; answers later than the quiet
    // are left to commandExchange.
    void drainLateReplies();

    // The closing commands of the adaptor's devices: command six times, each
    // reply read; a reply byte in moreFollows has one more byte behind it,
    // which is read and dropped.
    void sendClosingCommands(quint8 command, std::initializer_list<quint8> moreFollows);

    // What the box of the failure ending says: the step in progress.
    void setMessage(const QString &text) { m_message = text; }
    // The unit of the chosen transfer now going out, the first being 1, which
    // the failure ending names as where the transfer stopped.
    void sendingUnit(qint64 number) { m_place.m_unit = number; }
    // The device accepted that unit; the failure ending names the furthest.
    void unitAccepted(qint64 number);

    // Has the monitor close the port and drop both connection states, shows
    // the message and restarts the monitor, which then finds the device anew.
    // cause is what the step saw; a port that went away, or the program's
    // end, is found here and said instead. restart: how the device takes
    // the next update.
    void failureEnding(UpdateFailure::Cause cause, UpdateFailure::Restart restart = UpdateFailure::Restart::Again);
    // Leaves the port open and the monitor told of the update, which sets the
    // device state Silent: the device lamp turns green only once the updated
    // device answers a probe.
    void successEnding(const Ending &ending);

private:
    bool replyPastLateAnswersIs(quint8 command, quint32 timeoutMs, quint8 expected, quint8 lateAnswer);
    void showStage(UpdateStatus::Stage stage, qint64 sent = 0, qint64 total = 0);

    UpdateContext m_context;
    UpdateStatus::Wording m_wording;
    QString m_message;
    TransferPlace m_place;
    bool m_lastReplyCame = false;
};
