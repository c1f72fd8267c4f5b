#include "core/devices/programcard/ProgramCardUpdate.h"

#include "core/devices/programcard/ProgramCardDevice.h"
#include "core/serial/SerialSession.h"

namespace {
constexpr quint32 kAckWaitMs = 100;
// A card may answer as late as its probe lets it and still be taken for
// connected.
constexpr quint32 kLateAckLimitMs = ProgramCardDevice::kProbeReplyWaitMs;
// A record goes out at most four times.
constexpr int kMaxResends = 3;
}

ProgramCardUpdate::ProgramCardUpdate(const UpdateContext &context, const ProgramCardDevice &device)
    : m_steps(context, TransferPlace::Unit::Record, UpdateStatus::Wording::WindowLanguage)
    , m_device(device)
{
}

void ProgramCardUpdate::run()
{
    m_steps.session().setWritePause(false);
    m_steps.stopMonitor();
    const PreparedTransfer transfer = m_steps.chooseTransfer(
        QString::fromLatin1(ProgramCardDevice::kFilter), QString::fromLatin1(ProgramCardDevice::kPattern),
        [this](const QString &path) { return m_device.prepareTransfer(path); });
    if (!transfer.isReady()) {
        m_steps.showRefusal(transfer);
        m_steps.restartMonitor();
        return;
    }
    m_steps.showStarting();
    qint64 sent = 0;
    qint64 number = 0;
    for (const QByteArray &record : transfer.m_units) {
        m_steps.sendingUnit(++number);
        if (!sendRecord(record, number, sent))
            return;
        m_steps.unitAccepted(number);
        sent += record.size();
        m_steps.showProgress(sent, transfer.m_total);
    }
    m_steps.successEnding({false, {}});
}

// The card may miss a record; it gets the same record again, and the
// failure names the record so the user knows how far the card got.
bool ProgramCardUpdate::sendRecord(const QByteArray &record, qint64 number, qint64 offset)
{
    SerialSession &session = m_steps.session();
    const QString which = QStringLiteral(" (record %1 at file byte %2)").arg(number).arg(offset);
    m_steps.clearPort();
    for (int tries = 0;; ++tries) {
        if (!session.sendBlock(record)) {
            m_steps.setMessage(QStringLiteral("Update Error: Data transfer error!") + which);
            m_steps.failureEnding(UpdateFailure::Cause::DeviceGone);
            return false;
        }
        m_steps.wait(kAfterWriteMs);
        const SerialSession::Read read = readAnswer();
        if (read.bytes.size() == 1 && quint8(read.bytes[0]) == kAck)
            return true;
        if (tries >= kMaxResends) {
            m_steps.setMessage(QStringLiteral("Update Error: Data transfer no ack!") + which);
            m_steps.failureEnding(read.bytes.isEmpty() ? UpdateFailure::Cause::DeviceSilent
                                                       : UpdateFailure::Cause::Refused);
            return false;
        }
    }
}

// A card answers within kAckWaitMs. One that has not may still answer, up to
// kLateAckLimitMs: the record goes out again only once no answer can come,
// so that a late answer is never taken for the next sending's and the card
// is not written the record twice.
SerialSession::Read ProgramCardUpdate::readAnswer()
{
    SerialSession &session = m_steps.session();
    const SerialSession::Read read = session.readTimed(1, kAckWaitMs);
    if (read.finished)
        return read;
    const SerialSession::Read late = session.readTimed(1, kLateAckLimitMs - kAckWaitMs);
    if (!late.finished)
        m_steps.clearPort();
    return late;
}

UpdatePlan ProgramCardUpdate::plan(UpdatePlan plan)
{
    if (!plan.m_ok)
        return plan;
    plan.m_replyBytes = plan.m_units.count();
    plan.m_exchanges = plan.m_replyBytes;
    plan.m_waitMs = qint64(kAfterWriteMs) * plan.m_units.count() + UpdateSteps::kEndingPausesMs;
    plan.m_waitNote = QStringLiteral("%1 ms after each record, ").arg(kAfterWriteMs) + UpdateSteps::endingPausesNote();
    return plan;
}
