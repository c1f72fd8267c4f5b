#pragma once

#include "core/serial/ReadLimit.h"
#include "core/update/HexImageFile.h"
#include "core/update/HexRecordFile.h"
#include "core/update/ProgramCardFile.h"
#include "core/update/ReadFailure.h"
#include "core/update/UpdateFileFormat.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

// Decides whether an update file can be sent as it stands. A file that cannot
// is refused before its first byte goes out, with a message that names the
// file and the place, in the language of the catalogues installed (English
// where none is, as in lumetra-cli). Each returns an empty text for a file
// that can be sent.
class UpdateFileCheck
{
    Q_DECLARE_TR_FUNCTIONS(UpdateFileCheck)

public:
    // The adaptor echoes every record, and the session reads an echo whole.
    static constexpr qint64 kEchoedRecordLimit = ReadLimit::kMaxReadBytes;
    static constexpr qint64 kNoRecordLimit = -1;

    static QString hexImage(const QString &path, const HexImageFile::Result &read);
    // maxRecord: kEchoedRecordLimit where the adaptor echoes, else kNoRecordLimit.
    static QString hexRecords(const QString &path, const HexRecordFile::Count &count, qint64 maxRecord);
    // fileBytes: the file's length, all of which the scan saw.
    static QString programCard(const QString &path, const ProgramCardFile::Scan &scan, qint64 fileBytes);

    // A file longer than its format's bound is refused before it is read.
    static QString overBound(const QString &path, qint64 fileBytes, qint64 maxBytes, UpdateFileFormat format);
    // A path that names a named pipe, device, folder or socket; reason as
    // ReadableFile words it.
    static QString notRegular(const QString &path, const QString &reason);
    // A file whose reading failed part-way.
    static QString readFailed(const QString &path, const ReadFailure &failure);
    // A file of another format than the device takes: found, which kinds
    // take (kindsText, from kindList), and what the device wanted.
    static QString madeForOtherKinds(const QString &path, UpdateFileFormat found, const QString &kindsText,
                                     const QString &device, UpdateFileFormat wanted);
    // "kind 1 (Model VEX1) or kind 3 (ESC model SOLTRAX)".
    static QString kindList(const QList<QPair<int, QString>> &kinds);
};
