#pragma once

#include "core/params/ParamBlock.h"

#include <QString>

class QFile;

// The parameter file ("*.esc"): its first 24 bytes are the parameter block;
// anything after them belongs to whoever wrote it and is kept on Overwrite.
// Writes go to a temporary file that replaces the target in one step, so a
// failure never leaves a half-written file behind. Where that step would
// cost the file something the user set up (another hard link to it, its
// owner or group), or where the folder takes no new files while the file
// itself is writable, the block is written into the file itself instead.
// Permissions are kept either way. A path that names a named pipe, a device,
// a folder or a socket is neither read nor written.
//
// A parameter file is 24 bytes; what follows them is copied into the new file
// up to kMaxCopiedBytes. A longer file is no parameter file a tool wrote but
// most likely a firmware image or a log chosen by mistake: copying gigabytes
// of it would hold the window for as long, and fill the disk twice over, so
// its 24 bytes are written into the file itself.
class ParamFile
{
public:
    enum class Status {
        Ok,
        CannotOpen,  // no such file, no access, or (for Overwrite) read-only
        NotAFile,    // a named pipe, device, folder or socket: never opened
        TooShort,    // fewer than 24 bytes: not a parameter file
        NotParameters, // a byte that is no choice of its parameter: some other file
        ReadFailed,
        WriteFailed,   // nothing was written
        PartlyWritten, // written in place and failed on the way
    };

    struct Result
    {
        Status status = Status::Ok;
        QString detail; // the reason, for the user; empty on success

        bool ok() const { return status == Status::Ok; }
        // Read, but what it holds is no parameter block.
        bool isNoParameterFile() const { return status == Status::TooShort || status == Status::NotParameters; }
        // The text the window shows for a failure. A file that cannot be
        // opened is reported by the one fixed text users know; the detail
        // is left for the command line. A file that is no parameter file is
        // reported by the detail alone, which names it.
        QString message(const QString &path) const;
    };

    static constexpr qint64 kMaxCopiedBytes = 1024 * 1024;

    // The first 24 bytes, whatever they hold.
    static Result read(const QString &path, ParamBlock &block);
    // The first 24 bytes if every one of them is a choice of its parameter
    // or 0; otherwise NotParameters, naming the first that is not, and block
    // is left as it was.
    static Result readParameters(const QString &path, ParamBlock &block);
    // Creates the file or replaces it by a 24-byte one.
    static Result save(const QString &path, const ParamBlock &block);
    // Replaces the first 24 bytes of an existing, writable file; a shorter
    // file grows to 24 bytes.
    static Result overwrite(const QString &path, const ParamBlock &block);

    // Why an existing file cannot be written, empty when it can: read-only by
    // its permission bits (refused even for an administrator), or not the
    // user's to write.
    static QString unwritableReason(const QString &path);

private:
    static Result openForReading(QFile &file, const QString &path);
};
