#pragma once

#include "core/update/UpdateContext.h"
#include "core/update/UpdateHost.h"

#include <QString>

#include <functional>
#include <initializer_list>

// The steps every update procedure takes alike: the file choice and the
// confirmation, the status line, the monitor, the one-byte command exchange,
// and the two ways an update ends.
class UpdateSteps
{
public:
    enum class Exchange { Accepted, SendFailed, WrongReply };

    struct Ending {
        QString m_finished;
        // Shown after the first pause; empty for procedures that show nothing there.
        QString m_close;
        // The kind's closing commands, sent after the port is cleared.
        std::function<void()> m_closingCommands;
        QString m_success;
    };

    static constexpr const char *kRunUpdate = "Run Update!";
    static constexpr const char *kReadFileError = "Read File Error!";

    explicit UpdateSteps(const UpdateContext &context);

    UsbUart &Uart() const { return m_context.m_uart; }
    const UpdateTexts &Texts() const { return m_context.m_texts; }

    void StopMonitor();
    void RestartMonitor();

    QString ChooseFile(const QString &filter, const QString &pattern);
    // "Run Update!" with OK and Cancel; true for OK.
    bool ConfirmRun();
    void ShowMessage(const QString &text, UpdateHost::Icon icon);
    void SetStatus(const QString &text);
    void SetSentBytes(quint32 sent);

    // Purges both directions and ends pending reads and writes.
    void ClearPort();
    void Wait(quint32 ms);
    // The extra pause an old host's port needs before a reply can be read.
    void LegacyReadPause();

    // Writes a command byte (and takes its echo where the adaptor echoes); true
    // when exactly that byte was written.
    bool Send(quint8 command);
    // Reads one reply byte; true when the first byte of the receive buffer then
    // holds expected. A read that gets nothing leaves that byte as it was.
    bool ReplyIs(quint32 timeoutMs, quint8 expected);
    // Send, then ReplyIs; no reply is read after a failed send.
    Exchange CommandExchange(quint8 command, quint32 timeoutMs, quint8 expected);

    // After commands whose replies are not read: reads and drops what comes
    // until the line has been quiet for kDrainQuietMs, for at most
    // kDrainLimitMs, then clears the port. A device that answers those
    // commands late would otherwise have its answers taken for the echo or
    // the reply of the next command. The receive buffer is left as it was.
    void DrainLateReplies();
    static constexpr quint32 kDrainQuietMs = 100;
    static constexpr quint32 kDrainLimitMs = 500;

    // The closing commands of the adaptor's devices: command six times, each
    // reply read; a reply byte in moreFollows has one more byte behind it,
    // which is read and dropped.
    void SendClosingCommands(quint8 command, std::initializer_list<quint8> moreFollows);

    // Percent of total done, truncated; 0 while there is nothing to send.
    static int Percent(qint64 sent, qint64 total);
    // "Transferring 42%"
    static QString TransferringText(int percent);

    // Closes the port, drops both connection states to 0, shows m_message and
    // restarts the monitor, which then finds the device anew.
    void FailureEnding();
    // Leaves the port open with device state 1 and m_updateDone set, so the
    // device lamp turns green only once the updated device answers a probe.
    void SuccessEnding(const Ending &ending);

    // What the box of the failure ending says: the step in progress.
    QString m_message;

private:
    UpdateContext m_context;
};
