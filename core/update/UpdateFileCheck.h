#pragma once

#include "core/serial/UsbUart.h"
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
    // Records echoed by the adaptor land in the session's receive buffer.
    static constexpr qint64 kEchoedRecordLimit = UsbUart::kRxSize;
    static constexpr qint64 kNoRecordLimit = -1;

    static QString hexImage(const QString &path, const HexImageFile::Result &read);
    // maxRecord: kEchoedRecordLimit where the adaptor echoes, else kNoRecordLimit.
    static QString hexRecords(const QString &path, const HexRecordFile::Count &count, qint64 maxRecord);
    static QString programCard(const QString &path, const ProgramCardFile::Scan &scan);
};
