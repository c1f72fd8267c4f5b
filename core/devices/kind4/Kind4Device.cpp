/*
 * Kind 4's side of the device interface: it polls with 0xD6 and takes 0xD7 as the device's answer.
 * It formats version bytes with the shared hex-fields helper and checks hex record files against
 * the echoed record limit. Both the real update and its dry-run plan are handed to Kind4Update.
 */
#include "core/devices/kind4/Kind4Device.h"

#include "core/devices/ProbeContext.h"
#include "core/devices/kind4/Kind4Update.h"
#include "core/serial/SerialSession.h"
#include "core/update/UpdateFileCheck.h"

namespace {
constexpr quint8 kPoll = 0xD6;
constexpr quint8 kAnswer = 0xD7;
constexpr quint32 kReplyWaitMs = 500;
}

Kind4Device::Kind4Device(const KindIdentity &identity)
    : DeviceKind(identity)
{
}

// A wrong byte is tried again within the tick; silence ends the tick.
void Kind4Device::probe(ProbeContext &context) const
{
    pollAttempts(context, kPoll, [&context](SerialSession &session) {
        const SerialSession::Read read = session.readTimed(1, kReplyWaitMs);
        // An unfinished read first clears both directions. Then, like an empty read, it counts as
        // silence, and returning true ends the attempts.
        if (!read.finished) {
            session.clear(QSerialPort::AllDirections);
            context.silent();
            return true;
        }
        if (read.bytes.isEmpty()) {
            context.silent();
            return true;
        }
        // Returning false is what lets pollAttempts send 0xD6 again within the same tick.
        if (quint8(read.bytes[0]) != kAnswer)
            return false;
        context.answered();
        return true;
    });
}

QString Kind4Device::versionText(const quint8 reply[7]) const
{
    return hexFieldsVersion(reply);
}

PreparedTransfer Kind4Device::prepareTransfer(const QString &path) const
{
    return prepareHexRecords(path, UpdateFileCheck::kEchoedRecordLimit);
}

void Kind4Device::runUpdate(const UpdateContext &context) const
{
    Kind4Update(context, *this).run();
}

UpdatePlan Kind4Device::planTransfer(const PreparedTransfer &transfer) const
{
    return Kind4Update::plan(startPlan(QStringLiteral("record"), transfer));
}
