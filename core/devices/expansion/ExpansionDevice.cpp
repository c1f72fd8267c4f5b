/*
 * The expansion unit's kind, which makes one probe per tick, builds its version text from bytes 0,
 * 2, 3 and 4, and reads its update file as hex records. Sending the update and planning it are
 * handed to ExpansionUpdate, with "record" as the plan's unit.
 */
#include "core/devices/expansion/ExpansionDevice.h"

#include "core/devices/ProbeContext.h"
#include "core/devices/expansion/ExpansionUpdate.h"
#include "core/serial/SerialSession.h"
#include "core/update/UpdateFileCheck.h"

namespace {
constexpr quint8 kPoll = 0xD5;
constexpr quint8 kAnswer = 0x26;
constexpr quint32 kReplyWaitMs = 150;
}

ExpansionDevice::ExpansionDevice(const KindIdentity &identity)
    : DeviceKind(identity)
{
}

// Unlike pollAttempts, the probe makes a single attempt per tick: a failed send reports lost, and
// any reply other than kAnswer within 150 ms counts as silent.
void ExpansionDevice::probe(ProbeContext &context) const
{
    if (!context.adaptorConnected())
        return;
    SerialSession &session = context.session();
    if (!session.sendByte(kPoll)) {
        context.lost();
        return;
    }
    if (session.readReplyByte(kReplyWaitMs) == kAnswer)
        context.answered();
    else
        context.silent();
}

QString ExpansionDevice::versionText(const quint8 b[7]) const
{
    return QString::asprintf("%2X.%2X.%2X.%02d", b[0], b[2], b[3], int(b[4]));
}

PreparedTransfer ExpansionDevice::prepareTransfer(const QString &path) const
{
    // Records are read through the shared hex-record path, with kNoRecordLimit passed as the
    // record limit.
    return prepareHexRecords(path, UpdateFileCheck::kNoRecordLimit);
}

void ExpansionDevice::runUpdate(const UpdateContext &context) const
{
    ExpansionUpdate(context, *this).run();
}

UpdatePlan ExpansionDevice::planTransfer(const PreparedTransfer &transfer) const
{
    return ExpansionUpdate::plan(startPlan(QStringLiteral("record"), transfer));
}
