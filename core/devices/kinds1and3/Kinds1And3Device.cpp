/*
 * The two models, VEX1 and SOLTRAX, share one protocol and differ only in their Model: file
 * filter, write hold and version format. A probe sends 0xD4 and looks for a two-byte reply. A
 * chosen hex image file is opened under a size cap, read, checked and framed into length-prefixed
 * blocks, and Kinds1And3Update then runs the transfer or plans its dry run.
 */
#include "core/devices/kinds1and3/Kinds1And3Device.h"

#include "core/devices/ProbeContext.h"
#include "core/devices/kinds1and3/Kinds1And3Update.h"
#include "core/serial/SerialSession.h"
#include "core/update/HexImageFile.h"
#include "core/update/UpdateFileCheck.h"
#include "core/update/UpdateSteps.h"

#include <QFile>

namespace {
constexpr quint8 kPoll = 0xD4;
constexpr quint32 kReplyWaitMs = 150;

QString vex1Version(const quint8 b[7])
{
    // Byte 2 minus 192, then bytes 3 and 5, with byte 4 skipped. For example, bytes 195, 7 and 12
    // give "P3.07.12".
    return QString::asprintf("P%1d.%02d.%02d", int(b[2]) - 192, int(b[3]), int(b[5]));
}
}

Kinds1And3Device::Model Kinds1And3Device::vex1()
{
    return {"config Files (*.pkc)|*.pkc", "*.pkc", false, vex1Version};
}

// Only this model holds its block writes, so its plan also adds the hold per block.
Kinds1And3Device::Model Kinds1And3Device::soltrax()
{
    return {"config Files (*.lmt)|*.lmt", "*.lmt", true, hexFieldsVersion};
}

Kinds1And3Device::Kinds1And3Device(const KindIdentity &identity, const Model &model)
    : DeviceKind(identity)
    , m_model(model)
{
}

// Any reply of two bytes whose first is 0xD0 to 0xDF is the device's.
void Kinds1And3Device::probe(ProbeContext &context) const
{
    pollAttempts(context, kPoll, [&context](SerialSession &session) {
        const SerialSession::Read read = session.readTimed(2, kReplyWaitMs);
        // Unlike kind 4, an unfinished read counts no silence here; it is only cleared and tried
        // again.
        if (!read.finished) {
            session.clear(QSerialPort::AllDirections);
            return false;
        }
        // Only the high nibble of the first byte is checked: 0xD3 gives 0xD0 and is taken, while
        // 0xE3 gives 0xE0 and is not.
        if (read.bytes.size() < 2 || (quint8(read.bytes[0]) & 0xF0) != 0xD0)
            return false;
        context.answered();
        return true;
    });
}

QString Kinds1And3Device::versionText(const quint8 reply[7]) const
{
    return m_model.versionText(reply);
}

// The whole image is read and checked before anything goes out: a file the
// device cannot take is refused before it hears a byte.
PreparedTransfer Kinds1And3Device::prepareTransfer(const QString &path) const
{
    QFile file;
    const CannotOpen cannotOpen{QString::fromLatin1(UpdateSteps::kReadFileError), UpdateHost::Icon::Error};
    // A file that cannot be opened or exceeds the image size cap comes back as the ready-made
    // refusal.
    if (const auto refused = openUpdateFile(file, path, HexImageFile::kMaxFileBytes, cannotOpen))
        return *refused;
    const HexImageFile::Result read = HexImageFile::read(file);
    if (read.m_readFailure.m_failed)
        return PreparedTransfer::refused(path, UpdateFileCheck::readFailed(path, read.m_readFailure),
                                         UpdateHost::Icon::Error);
    // An empty text means the image passed every check.
    const QString refusal = UpdateFileCheck::hexImage(path, read);
    if (!refusal.isEmpty())
        return refuseFile(path, file, refusal);
    // The check found the blocks to fill the image exactly.
    const TransferUnits blocks = TransferUnits::framed(read.m_image, TransferUnits::Framing::LengthBigEndian);
    // The total is the image's size, not the file's, so progress counts image bytes.
    return PreparedTransfer::ready(path, blocks, read.m_image.size());
}

void Kinds1And3Device::runUpdate(const UpdateContext &context) const
{
    Kinds1And3Update(context, *this).run();
}

UpdatePlan Kinds1And3Device::planTransfer(const PreparedTransfer &transfer) const
{
    // The model's write hold decides whether the plan adds a pause for each block.
    return Kinds1And3Update::plan(startPlan(QStringLiteral("block"), transfer), m_model.writePause);
}
