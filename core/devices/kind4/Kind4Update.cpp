#include "core/devices/kind4/Kind4Update.h"

#include "core/devices/kind4/Kind4Device.h"
#include "core/serial/SerialSession.h"

namespace {
constexpr quint8 kEntry = 0xD6;
constexpr quint8 kEntryAnswer = 0xD7;
constexpr quint8 kClose = 0xD6;
constexpr quint8 kCloseReplyWithMore = 0xD7;
constexpr quint32 kEntryReplyMs = 1000;
constexpr quint32 kAnswerWaitMs = 2000;
}

Kind4Update::Kind4Update(const UpdateContext &context, const Kind4Device &device)
    : m_steps(context, TransferPlace::Unit::Record)
    , m_device(device)
{
}

void Kind4Update::run()
{
    m_steps.session().setWritePause(false);
    const PreparedTransfer transfer =
        m_steps.chooseTransfer(QString::fromLatin1(Kind4Device::kFilter), QString::fromLatin1(Kind4Device::kPattern),
                               [this](const QString &path) { return m_device.prepareTransfer(path); });
    if (!transfer.isReady()) {
        m_steps.showRefusal(transfer);
        return;
    }
    if (!m_steps.confirmRun())
        return;
    m_steps.showStarting();
    m_steps.clearPort();
    if (!entrySequence())
        return;
    qint64 sent = 0;
    int resends = 0;
    qint64 number = 0;
    for (const QByteArray &record : transfer.m_units) {
        m_steps.sendingUnit(++number);
        m_steps.showProgress(sent, transfer.m_total);
        if (!sendRecord(record, resends))
            return;
        m_steps.unitAccepted(number);
        sent += record.size();
    }
    m_steps.successEnding({false, [this] { m_steps.sendClosingCommands(kClose, {kCloseReplyWithMore}); }});
}

// The first three 0xD6 only wake the device. It answers them as it answers
// every 0xD6, its poll, and as late as a poll may be answered: what comes
// within the drain's quiet is dropped before the fourth 0xD6; answers later
// than that are read past by the entry commands, so each step's failure
// text is that of the step that failed.
bool Kind4Update::entrySequence()
{
    m_steps.setMessage(QString::fromLatin1(kEntryCommands[0].m_failure));
    for (int i = 0; i < kPlainEntrySends; ++i)
        m_steps.sendPlain(kEntry);
    m_steps.drainLateReplies();
    for (const EntryCommand &entry : kEntryCommands) {
        m_steps.setMessage(QString::fromLatin1(entry.m_failure));
        switch (m_steps.commandExchange(entry.m_command, kEntryReplyMs, entry.m_reply, kEntryAnswer)) {
        case UpdateSteps::Exchange::Accepted:
            break;
        case UpdateSteps::Exchange::SendFailed:
            return fail(UpdateFailure::Cause::DeviceGone);
        case UpdateSteps::Exchange::WrongReply:
            return fail(m_steps.missedReplyCause());
        }
    }
    return true;
}

// Whatever byte answers a record accepts it. A missing answer sends the same
// record again, but the resends are counted over the whole transfer.
bool Kind4Update::sendRecord(const QByteArray &record, int &resends)
{
    SerialSession &session = m_steps.session();
    m_steps.setMessage(QStringLiteral("Update Error: Data transfer error!"));
    for (;;) {
        if (!session.sendBlock(record))
            return fail(UpdateFailure::Cause::DeviceGone);
        m_steps.setMessage(QStringLiteral("Update Error: Data transfer no ack!"));
        if (session.readReplyByte(kAnswerWaitMs).has_value())
            return true;
        if (resends >= kMaxResends)
            return fail(UpdateFailure::Cause::DeviceSilent);
        ++resends;
    }
}

bool Kind4Update::fail(UpdateFailure::Cause cause)
{
    m_steps.failureEnding(cause);
    return false;
}

UpdatePlan Kind4Update::plan(UpdatePlan plan)
{
    if (!plan.m_ok)
        return plan;
    // The answers to the first three 0xD6 come together and are awaited as one.
    constexpr qint64 kDrainExchanges = 1;
    const qint64 answered = qint64(kEntryCommands.size()) + UpdateSteps::kClosingCommands;
    plan.m_commandBytes = kPlainEntrySends + answered;
    plan.m_replyBytes = answered + plan.m_units.count();
    plan.m_exchanges = kDrainExchanges + plan.m_replyBytes;
    plan.m_waitMs = UpdateSteps::kDrainQuietMs + UpdateSteps::kEndingPausesMs;
    plan.m_waitNote = UpdateSteps::entryQuietNote() + QStringLiteral(", ") + UpdateSteps::endingPausesNote();
    return plan;
}
