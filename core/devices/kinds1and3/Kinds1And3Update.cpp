#include "core/devices/kinds1and3/Kinds1And3Update.h"

#include "core/devices/kinds1and3/Kinds1And3Device.h"
#include "core/serial/SerialSession.h"

namespace {
constexpr quint8 kWake = 0xD6;
constexpr quint8 kHandshake = 0xD7;
constexpr quint8 kHandshakeReply = 0xD8;
constexpr quint8 kOpen = 0xD6;
constexpr quint8 kOpenReply = 0xD7;
constexpr quint8 kClose = 0xD4;
constexpr quint32 kWakeReplyMs = 1000;
constexpr quint32 kHandshakeReplyMs = 1000;
constexpr quint32 kOpenReplyMs = 1500;
constexpr quint32 kAckWaitMs = 2000;

constexpr const char *kD6Timeover = "Update Error: TX=0xd6, TX Timeover!";
constexpr const char *kD7Timeover = "Update Error: TX=0xd7, TX Timeover!";
constexpr const char *kNoD8 = "Update Error: TX=0xd7, RX!=0xd8!";
constexpr const char *kNoD7 = "Update Error: TX=0xd6, RX!=0xd7!";
}

Kinds1And3Update::Kinds1And3Update(const UpdateContext &context, const Kinds1And3Device &device)
    : m_steps(context, TransferPlace::Unit::Block)
    , m_device(device)
{
}

void Kinds1And3Update::run()
{
    m_steps.session().setWritePause(m_device.holdsBlockWrites());
    m_transfer = m_steps.chooseTransfer(m_device.fileFilter(), m_device.filePattern(),
                                        [this](const QString &path) { return m_device.prepareTransfer(path); });
    if (!m_transfer.isReady()) {
        m_steps.showRefusal(m_transfer);
        return;
    }
    if (!m_steps.confirmRun())
        return;
    m_steps.showStarting();
    m_steps.stopMonitor();
    m_steps.clearPort();
    if (!entrySequence())
        return;
    qint64 sent = 0;
    qint64 number = 0;
    for (const QByteArray &block : m_transfer.m_units) {
        m_steps.sendingUnit(++number);
        if (!sendBlock(block, sent))
            return;
        m_steps.unitAccepted(number);
        sent += block.size();
    }
    m_steps.successEnding({true, [this] { closeDevice(); }});
}

// The wake-ups' replies are not looked at: the device may still be starting
// its loader while they go out.
bool Kinds1And3Update::entrySequence()
{
    m_steps.setMessage(QString::fromLatin1(kD6Timeover));
    for (int i = 0; i < kWakes; ++i) {
        if (!m_steps.send(kWake))
            return failEntry(UpdateFailure::Cause::DeviceGone);
        m_steps.skipReply(kWakeReplyMs);
    }
    return handshake(kHandshake, kHandshakeReply, kHandshakeReplyMs, kD7Timeover, kNoD8)
        && handshake(kOpen, kOpenReply, kOpenReplyMs, kD6Timeover, kNoD7);
}

// One command until the device gives the expected reply, seven tries in all
// with the reply waits the devices have always been given. Only the first
// try's send is checked.
bool Kinds1And3Update::handshake(quint8 command, quint8 expected, quint32 firstWaitMs, const char *sendFailed,
                                 const char *noReply)
{
    m_steps.setMessage(QString::fromLatin1(sendFailed));
    if (!m_steps.send(command))
        return failEntry(UpdateFailure::Cause::DeviceGone);
    if (m_steps.replyIs(firstWaitMs, expected))
        return true;
    m_steps.setMessage(QString::fromLatin1(noReply));
    for (const quint32 waitMs : kRetryWaitsMs) {
        m_steps.sendPlain(command);
        if (m_steps.replyIs(waitMs, expected))
            return true;
    }
    return failEntry(m_steps.missedReplyCause());
}

// sent: the image bytes accepted before this block, which is where it starts.
bool Kinds1And3Update::sendBlock(const QByteArray &block, qint64 sent)
{
    SerialSession &session = m_steps.session();
    for (int sends = 1;; ++sends) {
        m_steps.showProgress(sent, m_transfer.m_total);
        m_steps.clearPort();
        m_steps.setMessage(QStringLiteral("Update Error: Data transfer error!"));
        if (!session.sendBlock(block))
            return fail(UpdateFailure::Cause::DeviceGone);
        m_steps.setMessage(QStringLiteral("Update Error: Data transfer no ack!"));
        const std::optional<quint8> reply = session.readReplyByte(kAckWaitMs);
        if (!reply)
            return fail(UpdateFailure::Cause::DeviceSilent);
        if (*reply == kAck)
            return true;
        if (*reply == kCrcError) {
            m_steps.setMessage(QStringLiteral("Update Error: Data transfer crc error!"));
            return fail(UpdateFailure::Cause::Refused);
        }
        if (sends == kMaxSends) {
            m_steps.setMessage(QStringLiteral("Update Error: repeat Data transfer over four time!"));
            return fail(UpdateFailure::Cause::Refused);
        }
    }
}

void Kinds1And3Update::closeDevice()
{
    m_steps.sendClosingCommands(kClose, {0xD6, 0xD5, 0xD1});
}

bool Kinds1And3Update::fail(UpdateFailure::Cause cause)
{
    m_steps.failureEnding(cause);
    return false;
}

// Once woken, the device waits in its loader: its answer to the monitor's
// version command, 0xD7, readies it, and the next update's first wake-up
// then opens a transfer that the other wake-ups and 0xD7 break. Only
// switching it off and on brings it back to where an update starts.
bool Kinds1And3Update::failEntry(UpdateFailure::Cause cause)
{
    m_steps.failureEnding(cause, UpdateFailure::Restart::AfterPowerCycle);
    return false;
}

UpdatePlan Kinds1And3Update::plan(UpdatePlan plan, bool writePause)
{
    if (!plan.m_ok)
        return plan;
    // Every entry and closing command is answered, and so is every block.
    const qint64 commands = kWakes + kHandshakes + UpdateSteps::kClosingCommands;
    plan.m_commandBytes = commands;
    plan.m_replyBytes = commands + plan.m_units.count();
    plan.m_exchanges = plan.m_replyBytes;
    plan.m_waitMs = UpdateSteps::kEndingPausesMs;
    plan.m_waitNote = UpdateSteps::endingPausesNote();
    if (writePause) {
        plan.m_waitMs += qint64(SerialSession::kWritePauseMs) * plan.m_units.count();
        plan.m_waitNote = QStringLiteral("%1 ms after each block write, ").arg(SerialSession::kWritePauseMs) + plan.m_waitNote;
    }
    return plan;
}
