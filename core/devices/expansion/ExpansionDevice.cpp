#include "core/devices/expansion/ExpansionDevice.h"

#include "core/devices/ProbeContext.h"
#include "core/devices/expansion/ExpansionUpdate.h"
#include "core/serial/UsbUart.h"
#include "core/update/UpdateFileCheck.h"

namespace {
constexpr quint8 kPoll = 0xD5;
constexpr quint8 kAnswer = 0x26;
constexpr quint32 kReplyWaitMs = 150;
}

ExpansionDevice::ExpansionDevice()
    : DeviceKind({5, "expansion", "Expansion unit", "VID_10C4&PID_EA60", false, 19200, 1004})
{
}

void ExpansionDevice::probe(ProbeContext &context) const
{
    UsbUart &session = context.session();
    if (session.adaptorState() != ConnectionState::Connected)
        return;
    if (session.sendByte(kPoll) != 0) {
        context.lost();
        return;
    }
    if (session.readReply(1, kReplyWaitMs) == UsbUart::ReplyComplete && session.receiveBuffer()[0] == kAnswer)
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
