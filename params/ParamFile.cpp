/*
 * Reads, saves and overwrites the parameter block of kParamCount bytes. read copies a file's first
 * kParamCount bytes into a block, save writes only the block, and overwrite replaces the block at
 * the start of an existing file while keeping every byte after it. Writes go through QSaveFile, so
 * the target is replaced only on commit. Each outcome comes back as a Result, whose message turns
 * the status, the path and the detail into the text shown.
 */
#include "params/ParamFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 kCopyChunk = 64 * 1024;

ParamFile::Result failure(ParamFile::Status status, const QString &detail = QString())
{
    return {status, detail};
}

QString noFileChosen()
{
    return QStringLiteral("No parameter file has been chosen.");
}

QByteArray blockBytes(const ParamBlock &block)
{
    return QByteArray(reinterpret_cast<const char *>(block.data()), kParamCount);
}

bool copyRest(QFile &from, QSaveFile &to, QString &error)
{
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kCopyChunk);
        // An empty chunk alone is not an error; the copy stops only when the source device also
        // reports one.
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError) {
            error = from.errorString();
            return false;
        }
        // A short write stops the copy, and the caller then cancels the save so the file on disk
        // stays as it was.
        if (to.write(chunk) != chunk.size()) {
            error = to.errorString();
            return false;
        }
    }
    return true;
}

ParamFile::Result commit(QSaveFile &file)
{
    if (!file.commit())
        return failure(ParamFile::Status::WriteFailed, file.errorString());
    return {};
}

} // namespace

QString ParamFile::Result::message(const QString &path) const
{
    // CannotOpen shows the bare error, while short and failed reads add the path and the detail.
    const QString readError = QStringLiteral("Read File Error!");
    switch (status) {
    case Status::Ok:
        return QString();
    case Status::CannotOpen:
        return readError;
    case Status::TooShort:
    case Status::ReadFailed:
        return QStringLiteral("%1\n\n%2\n%3").arg(readError, path, detail);
    case Status::WriteFailed:
        return QStringLiteral("Write File Error!\n\nNothing was written to %1\n%2").arg(path, detail);
    }
    // Reached only for a status value outside the enum's named values.
    return readError;
}

ParamFile::Result ParamFile::read(const QString &path, ParamBlock &block)
{
    // An empty path means no file was chosen, which is reported as CannotOpen with its own detail.
    if (path.isEmpty())
        return failure(Status::CannotOpen, noFileChosen());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(Status::CannotOpen, file.errorString());
    // Only the first kParamCount bytes are read, so a longer file is accepted and its tail is
    // ignored.
    const QByteArray bytes = file.read(kParamCount);
    if (file.error() != QFileDevice::NoError)
        return failure(Status::ReadFailed, file.errorString());
    // A short file leaves block untouched, because the copy comes only after this check.
    if (bytes.size() < kParamCount) {
        return failure(Status::TooShort,
                       QStringLiteral("The file holds %1 bytes; a parameter file holds %2.")
                           .arg(bytes.size())
                           .arg(kParamCount));
    }
    std::copy(bytes.cbegin(), bytes.cend(), block.begin());
    return {};
}

ParamFile::Result ParamFile::save(const QString &path, const ParamBlock &block)
{
    if (isReadOnly(path))
        return failure(Status::WriteFailed, QStringLiteral("The file is read-only."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(Status::WriteFailed, file.errorString());
    // The write's result is not checked here; QSaveFile's commit fails if a write failed.
    file.write(blockBytes(block));
    return commit(file);
}

ParamFile::Result ParamFile::overwrite(const QString &path, const ParamBlock &block)
{
    if (path.isEmpty())
        return failure(Status::CannotOpen, noFileChosen());
    // Unlike save, overwrite needs an existing regular file, because it keeps that file's tail.
    if (!QFileInfo(path).isFile())
        return failure(Status::CannotOpen, QStringLiteral("There is no such file."));
    if (isReadOnly(path))
        return failure(Status::CannotOpen, QStringLiteral("The file is read-only."));
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        return failure(Status::CannotOpen, original.errorString());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(Status::WriteFailed, file.errorString());
    QString error;
    file.write(blockBytes(block));
    // Only a file longer than the block has a tail to copy; a shorter or equal file ends up as
    // exactly the block. A failed seek leaves error empty, so the original's error string is
    // reported instead.
    if (original.size() > kParamCount && !(original.seek(kParamCount) && copyRest(original, file, error))) {
        // Cancelling discards the new contents and leaves the existing file unchanged.
        file.cancelWriting();
        return failure(Status::WriteFailed, error.isEmpty() ? original.errorString() : error);
    }
    return commit(file);
}

bool ParamFile::isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    // A missing file is not read-only, so save may create it.
    if (!info.exists())
        return false;
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A file counts as read-only if the process cannot write it, or if none of the owner, group or
    // other write bits is set.
    return !info.isWritable() || !(info.permissions() & writeBits);
}
