#include "core/devices/expansion/ExpansionUpdate.h"

#include "core/devices/expansion/ExpansionDevice.h"
#include "core/serial/SerialSession.h"

namespace {
constexpr quint8 kEntry = 0xD6;
constexpr quint8 kEntryReply = 0xD7;
constexpr quint8 kStart = 0x31;
constexpr quint8 kAck = 0x01;
constexpr quint32 kEntryReplyMs = 1000;
constexpr quint32 kStartReplyMs = 2000;
constexpr quint32 kAckWaitMs = 1500;
// Wrong answers a record may get before the update gives up: it goes out five times.
constexpr int kMaxResends = 4;
}

ExpansionUpdate::ExpansionUpdate(const UpdateContext &context, const ExpansionDevice &device)
    : m_steps(context, TransferPlace::Unit::Record)
    , m_device(device)
{
}

void ExpansionUpdate::run()
{
    m_steps.stopMonitor();
    m_steps.session().setWritePause(false);
    if (!prepare())
        return;
    for (int starts = 0;; ++starts) {
        if (!entrySequence())
            return;
        switch (transfer()) {
        case Outcome::Sent:
            m_steps.session().setWritePause(false);
            m_steps.successEnding({true, {}});
            return;
        case Outcome::StartOver:
            if (starts < kMaxNewStarts)
                continue;
            fail(UpdateFailure::Cause::DeviceSilent);
            return;
        case Outcome::Failed:
            return;
        }
    }
}

// Everything that can stop the update before the unit hears a byte.
bool ExpansionUpdate::prepare()
{
    m_transfer = m_steps.chooseTransfer(QString::fromLatin1(ExpansionDevice::kFilter),
                                        QString::fromLatin1(ExpansionDevice::kPattern),
                                        [this](const QString &path) { return m_device.prepareTransfer(path); });
    if (!m_transfer.isReady()) {
        m_steps.showRefusal(m_transfer);
        m_steps.restartMonitor();
        return false;
    }
    if (!m_steps.confirmRun()) {
        m_steps.restartMonitor();
        return false;
    }
    m_steps.showStarting();
    m_steps.clearPort();
    return true;
}

// The unit may answer the first three 0xD6 too, and late: it may be busy
// entering its loader. What comes within the drain's quiet is dropped before
// the fourth 0xD6; answers later than that are read past by the entry
// commands, so that 0x31 is judged by its own answer. A new start enters
// anew before its first record; where it fails, the record that went
// unanswered is where the transfer stopped.
bool ExpansionUpdate::entrySequence()
{
    m_steps.setMessage(QStringLiteral("Update Error: TX=0xd6, TX Timeover!"));
    for (int i = 0; i < kPlainEntrySends; ++i)
        m_steps.sendPlain(kEntry);
    m_steps.drainLateReplies();
    if (!entered(m_steps.commandExchange(kEntry, kEntryReplyMs, kEntryReply, kEntryReply)))
        return false;
    m_steps.setMessage(QStringLiteral("Update Error: TX=0x31, TX Timeover!"));
    return entered(m_steps.commandExchange(kStart, kStartReplyMs, kAck, kEntryReply));
}

bool ExpansionUpdate::entered(UpdateSteps::Exchange exchange)
{
    switch (exchange) {
    case UpdateSteps::Exchange::Accepted:
        return true;
    case UpdateSteps::Exchange::SendFailed:
        fail(UpdateFailure::Cause::DeviceGone);
        return false;
    case UpdateSteps::Exchange::WrongReply:
        break;
    }
    fail(m_steps.missedReplyCause());
    return false;
}

// Each new start sends the file from its first record and counts from 0.
ExpansionUpdate::Outcome ExpansionUpdate::transfer()
{
    qint64 sent = 0;
    qint64 number = 0;
    for (const QByteArray &record : m_transfer.m_units) {
        m_steps.sendingUnit(++number);
        m_steps.showProgress(sent, m_transfer.m_total);
        const Outcome outcome = sendRecord(record);
        if (outcome != Outcome::Sent)
            return outcome;
        m_steps.unitAccepted(number);
        sent += record.size();
    }
    return Outcome::Sent;
}

ExpansionUpdate::Outcome ExpansionUpdate::sendRecord(const QByteArray &record)
{
    SerialSession &session = m_steps.session();
    m_steps.setMessage(QStringLiteral("Update Error: Data transfer error!"));
    for (int tries = 0;; ++tries) {
        if (!session.sendBlock(record)) {
            fail(UpdateFailure::Cause::DeviceGone);
            return Outcome::Failed;
        }
        m_steps.setMessage(QStringLiteral("Update Error: Data transfer no ack!"));
        const SerialSession::Read read = session.readTimed(1, kAckWaitMs);
        if (!read.finished)
            m_steps.clearPort();
        const bool answered = read.finished && read.bytes.size() == 1;
        if (answered && quint8(read.bytes[0]) == kAck)
            return Outcome::Sent;
        if (tries >= kMaxResends) {
            fail(answered ? UpdateFailure::Cause::Refused : UpdateFailure::Cause::DeviceSilent);
            return Outcome::Failed;
        }
        if (!answered)
            return Outcome::StartOver;
    }
}

void ExpansionUpdate::fail(UpdateFailure::Cause cause)
{
    m_steps.session().setWritePause(false);
    m_steps.failureEnding(cause);
}

UpdatePlan ExpansionUpdate::plan(UpdatePlan plan)
{
    if (!plan.m_ok)
        return plan;
    // The answers to the first three 0xD6 come together and are awaited as one.
    constexpr qint64 kDrainExchanges = 1;
    plan.m_commandBytes = kPlainEntrySends + kEntryExchanges;
    plan.m_replyBytes = kEntryExchanges + plan.m_units.count();
    plan.m_exchanges = kDrainExchanges + plan.m_replyBytes;
    plan.m_waitMs = UpdateSteps::kDrainQuietMs + UpdateSteps::kEndingPausesMs;
    plan.m_waitNote = UpdateSteps::entryQuietNote() + QStringLiteral(", ") + UpdateSteps::endingPausesNote();
    return plan;
}
