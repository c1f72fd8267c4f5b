/*
 * Shared work of every device kind: opening and screening an update file, refusing it, reading hex
 * record files, and polling the adaptor. An update file goes through openUpdateFile, which opens
 * only a regular file within the size bound. The kind then reads it, and any refusal from its
 * checks goes through refuseFile, which first asks refuseOtherFormat whether the file was made for
 * other kinds. prepareHexRecords follows that path for hex record files, and pollAttempts repeats
 * a one-byte poll within the limits the ProbeContext sets.
 */
#include "core/devices/DeviceKind.h"

#include "core/common/ReadableFile.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/ProbeContext.h"
#include "core/serial/Clock.h"
#include "core/serial/SerialSession.h"
#include "core/update/HexRecordFile.h"
#include "core/update/UpdateFileCheck.h"
#include "core/update/UpdateFileLook.h"
#include "core/update/UpdateSteps.h"

#include <QFile>

DeviceKind::DeviceKind(const KindIdentity &identity)
    : m_identity(identity)
{
}

DeviceKind::~DeviceKind() = default;

UpdatePlan DeviceKind::startPlan(const QString &unit, const PreparedTransfer &transfer) const
{
    return UpdatePlan::ofTransfer(number(), title(), unit, baudRate(), transfer);
}

std::optional<PreparedTransfer> DeviceKind::openUpdateFile(QFile &file, const QString &path, qint64 maxBytes,
                                                           const CannotOpen &cannotOpen) const
{
    QString reason;
    // A path that is no regular file is refused with ReadableFile's clause worded into the
    // refusal; a file that cannot be opened gets the caller's text and icon, and ReadableFile's
    // reason is dropped.
    switch (ReadableFile::open(file, path, reason)) {
    case ReadableFile::Outcome::Opened:
        break;
    case ReadableFile::Outcome::NotRegular:
        return PreparedTransfer::refused(path, UpdateFileCheck::notRegular(path, reason), UpdateHost::Icon::Error);
    case ReadableFile::Outcome::CannotOpen:
        return PreparedTransfer::refused(path, cannotOpen.m_text, cannotOpen.m_icon);
    }
    // An oversized file still goes through refuseFile, so a file of another format is refused for
    // its format rather than its size; nullopt tells the caller to read on from the open file.
    if (file.size() > maxBytes)
        return refuseFile(path, file, UpdateFileCheck::overBound(path, file.size(), maxBytes, fileFormat()));
    return std::nullopt;
}

std::optional<PreparedTransfer> DeviceKind::refuseOtherFormat(const QString &path, QIODevice &file) const
{
    const std::optional<UpdateFileFormat> found = UpdateFileLook::recognise(file);
    // An unrecognised file, or one of the kind's own format, leaves the caller's refusal standing;
    // since the found format differs from this kind's, this kind never appears among the takers.
    if (!found || *found == fileFormat())
        return std::nullopt;
    QList<QPair<int, QString>> takers;
    for (const DeviceKind *kind : DeviceKindRegistry::all())
        if (kind->fileFormat() == *found)
            takers.append({kind->number(), kind->title()});
    const QString kinds = UpdateFileCheck::kindList(takers);
    return PreparedTransfer::refused(path, UpdateFileCheck::madeForOtherKinds(path, *found, kinds, title(), fileFormat()),
                                     UpdateHost::Icon::Error);
}

PreparedTransfer DeviceKind::refuseFile(const QString &path, QIODevice &file, const QString &refusal) const
{
    if (auto other = refuseOtherFormat(path, file))
        return *other;
    return PreparedTransfer::refused(path, refusal, UpdateHost::Icon::Error);
}

PreparedTransfer DeviceKind::prepareHexRecords(const QString &path, qint64 maxRecord) const
{
    QFile file;
    const CannotOpen cannotOpen{QString::fromLatin1(UpdateSteps::kReadFileError), UpdateHost::Icon::Error};
    if (const auto refused = openUpdateFile(file, path, HexRecordFile::kMaxFileBytes, cannotOpen))
        return *refused;
    const HexRecordFile::Count count = HexRecordFile::countFile(file);
    // A read that failed is refused as such, without asking whether the file is of another format.
    if (count.m_readFailure.m_failed)
        return PreparedTransfer::refused(path, UpdateFileCheck::readFailed(path, count.m_readFailure),
                                         UpdateHost::Icon::Error);
    const QString refusal = UpdateFileCheck::hexRecords(path, count, maxRecord);
    if (!refusal.isEmpty())
        return refuseFile(path, file, refusal);
    // The records are the units and the total is carried as counted; blank lines are only recorded
    // as skipped.
    PreparedTransfer transfer = PreparedTransfer::ready(path, count.m_records, count.m_total);
    transfer.m_skippedLines = count.m_blankLines;
    return transfer;
}

QString DeviceKind::hexFieldsVersion(const quint8 b[7])
{
    // Only the first four of the seven bytes are shown.
    return QString::asprintf("%02X.%02X.%02X.%02X", b[0], b[1], b[2], b[3]);
}

void DeviceKind::pollAttempts(ProbeContext &context, quint8 command,
                              const std::function<bool(SerialSession &session)> &readReply)
{
    if (!context.adaptorConnected())
        return;
    SerialSession &session = context.session();
    // Taken once, so mayAttempt measures every attempt of the tick from the same start.
    const quint64 start = session.clock().nowMs();
    for (int attempt = 0; context.mayAttempt(start, attempt); ++attempt) {
        if (!session.sendByte(command)) {
            context.lost();
            return;
        }
        // A reply it does not call final leads to another attempt while mayAttempt allows; when
        // the attempts run out, this method reports neither answered nor silent.
        if (readReply(session))
            return;
    }
}
