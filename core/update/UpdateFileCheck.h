#pragma once

#include "core/serial/ReadLimit.h"
#include "core/update/HexImageFile.h"
#include "core/update/HexRecordFile.h"
#include "core/update/ProgramCardFile.h"

#include <QString>

// Decides whether an update file can be sent as it stands. A file that cannot
// is refused before its first byte goes out, with a message that names the
// file and the place. Each returns an empty text for a file that can be sent.
class UpdateFileCheck
{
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
    // format names it in a sentence: "a hex image file".
    static QString overBound(const QString &path, qint64 fileBytes, qint64 maxBytes, const QString &format);
    // A path that names a named pipe, device, folder or socket; reason as
    // ReadableFile words it.
    static QString notRegular(const QString &path, const QString &reason);
};
