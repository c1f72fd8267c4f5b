#include "core/devices/programcard/ProgramCardDevice.h"

#include "core/common/Crc16Xmodem.h"
#include "core/devices/ProbeContext.h"
#include "core/devices/programcard/ProgramCardUpdate.h"
#include "core/serial/Clock.h"
#include "core/serial/SerialSession.h"
#include "core/update/ProgramCardFile.h"
#include "core/update/UpdateFileCheck.h"

#include <QFile>

namespace {
constexpr quint8 kAnswer = 0x01;
constexpr quint32 kFastBaudRate = 19200;
constexpr quint32 kSlowBaudRate = 1200;
// Ticks in a row without an answer before the other speed is tried.
constexpr int kMissesBeforeSwitch = 3;
}

ProgramCardDevice::ProgramCardDevice(const KindIdentity &identity)
    : DeviceKind(identity)
    , m_probePacket(buildProbePacket())
{
}

QByteArray ProgramCardDevice::buildProbePacket()
{
    const QByteArray command("\x01\x12", 2);
    const quint16 crc = Crc16Xmodem::compute(command);
    QByteArray packet;
    packet.append(char(command.size() + 2)).append('\0');
    packet.append(command);
    packet.append(char(crc >> 8)).append(char(crc & 0xFF));
    return packet;
}

// An attempt without a reply byte never counts as an answer.
void ProgramCardDevice::probe(ProbeContext &context) const
{
    SerialSession &session = context.session();
    const quint64 start = session.clock().nowMs();
    for (int attempt = 0; context.adaptorConnected() && context.mayAttempt(start, attempt); ++attempt) {
        session.clear(QSerialPort::AllDirections);
        if (!session.write(m_probePacket)) {
            context.lost();
            break;
        }
        const SerialSession::Read read = session.readTimed(1, kProbeReplyWaitMs);
        if (!read.finished) {
            session.clear(QSerialPort::AllDirections);
            context.silent();
            continue;
        }
        if (read.bytes.isEmpty()) {
            context.silent();
            continue;
        }
        if (quint8(read.bytes[0]) != kAnswer)
            continue;
        context.answered();
        break;
    }
    countMisses(context);
}

// The card may be listening at the other speed: after the third tick in a
// row without its answer, the port is closed and the next tick opens it at
// that speed. The connection states stay as they are.
void ProgramCardDevice::countMisses(ProbeContext &context) const
{
    SerialSession &session = context.session();
    int &misses = context.missedTicks();
    if (context.deviceConnected()) {
        misses = 0;
        return;
    }
    if (++misses < kMissesBeforeSwitch)
        return;
    misses = 0;
    session.closePort();
    session.setBaudRate(session.baudRate() == kFastBaudRate ? kSlowBaudRate : kFastBaudRate);
}

QString ProgramCardDevice::versionText(const quint8 *) const
{
    return {};
}

// A cancelled dialog says nothing; every other way of not sending says why.
PreparedTransfer ProgramCardDevice::prepareTransfer(const QString &path) const
{
    if (path.isEmpty())
        return PreparedTransfer::notChosen();
    QFile file;
    const CannotOpen cannotOpen{QString::fromLatin1(kOpenFileFailed), UpdateHost::Icon::None};
    if (const auto refused = openUpdateFile(file, path, ProgramCardFile::kMaxFileBytes, cannotOpen))
        return *refused;
    ReadFailure failure;
    QByteArray content = ProgramCardFile::read(file, failure);
    if (failure.m_failed)
        return PreparedTransfer::refused(path, UpdateFileCheck::readFailed(path, failure), UpdateHost::Icon::Error);
    // Any binary file holds records of a kind; text made for the other
    // devices must not go to the card as such.
    if (auto other = refuseOtherFormat(path, file))
        return *other;
    const qint64 fileBytes = content.size();
    const QString refusal = UpdateFileCheck::programCard(path, ProgramCardFile::scan(content), fileBytes);
    if (!refusal.isEmpty())
        return PreparedTransfer::refused(path, refusal, UpdateHost::Icon::Error);
    PreparedTransfer transfer = PreparedTransfer::ready(path, ProgramCardFile::records(std::move(content)), fileBytes);
    transfer.m_unsentBytes = fileBytes - transfer.m_units.bytes();
    return transfer;
}

void ProgramCardDevice::runUpdate(const UpdateContext &context) const
{
    ProgramCardUpdate(context, *this).run();
}

UpdatePlan ProgramCardDevice::planTransfer(const PreparedTransfer &transfer) const
{
    return ProgramCardUpdate::plan(startPlan(QStringLiteral("record"), transfer));
}
