#include "core/params/ParamFile.h"

#include "core/common/ReadableFile.h"
#include "core/common/SafeSave.h"
#include "core/params/ParamChoices.h"
#include "core/params/ParamTexts.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kCopyChunk = 64 * 1024;

// What follows the block in an existing file: Save drops it, Overwrite keeps it.
enum class Rest { Dropped, Kept };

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

// Another name for the same file, which a replacement would cut off from it.
bool hasOtherLinks(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && status.st_nlink > 1;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// Gives the new file the owner and group of the file it replaces. False when
// the user may not, as when an administrator's file is saved by its group.
bool takeOwnership(const SafeSave &file, const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat old{};
    struct stat fresh{};
    if (::stat(QFile::encodeName(path).constData(), &old) != 0)
        return true;
    if (::fstat(file.handle(), &fresh) != 0)
        return false;
    if (old.st_uid == fresh.st_uid && old.st_gid == fresh.st_gid)
        return true;
    return ::fchown(file.handle(), old.st_uid, old.st_gid) == 0;
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
    return true;
#endif
}

bool copyRest(QFile &from, SafeSave &to, QString &error)
{
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kCopyChunk);
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError) {
            error = from.errorString();
            return false;
        }
        if (!to.write(chunk)) {
            error = to.errorString();
            return false;
        }
    }
    return true;
}

// Writes as much of bytes at the file's start as it takes; written counts
// what reached the file.
bool writeAt0(QFile &file, const QByteArray &bytes, qint64 &written)
{
    written = 0;
    if (!file.seek(0))
        return false;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

bool syncToDisk(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// Writes the block over the start of the file itself. Used where a new file
// could not take the old one's place: the bytes after the block are never at
// risk, and Save trims them only once the block is written. A write that
// fails on the way puts back the bytes it changed, so the file is as it was.
ParamFile::Result writeInPlace(const QString &path, const QByteArray &block, Rest rest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return failure(ParamFile::Status::WriteFailed, file.errorString());
    const qint64 oldSize = file.size();
    const QByteArray oldStart = file.read(block.size());
    if (file.error() != QFileDevice::NoError)
        return failure(ParamFile::Status::WriteFailed, file.errorString());
    qint64 written = 0;
    const bool blockWritten = writeAt0(file, block, written) && syncToDisk(file);
    if (blockWritten && (rest == Rest::Kept || (file.resize(block.size()) && syncToDisk(file))))
        return {};
    const QString error = file.errorString();
    // A tail already trimmed away cannot be put back.
    const bool nothingTrimmed = file.size() >= oldSize;
    qint64 restored = 0;
    const bool putBack = nothingTrimmed && writeAt0(file, oldStart.left(written), restored)
                         && (file.size() == oldSize || file.resize(oldSize)) && syncToDisk(file);
    return failure(putBack ? ParamFile::Status::WriteFailed : ParamFile::Status::PartlyWritten, error);
}

// Writes the new content to a temporary file that takes the old one's place
// in one step. Returns false with nothing changed where that would lose the
// old file's owner, or where the folder takes no new file but the file
// itself can still be written.
bool writeThroughTemporary(const QString &path, const QByteArray &block, QFile *rest, ParamFile::Result &result)
{
    SafeSave file(path);
    if (!file.open()) {
        if (QFileInfo::exists(path))
            return false;
        result = failure(ParamFile::Status::WriteFailed,
                         QStringLiteral("No file can be made in %1: %2")
                             .arg(QFileInfo(path).absolutePath(), file.errorString()));
        return true;
    }
    if (!takeOwnership(file, path)) {
        file.cancel();
        return false;
    }
    QString error;
    if (!file.write(block) || (rest && !copyRest(*rest, file, error))) {
        result = failure(ParamFile::Status::WriteFailed, error.isEmpty() ? file.errorString() : error);
        return true;
    }
    // Windows does not let a file that is still open be replaced.
    if (rest)
        rest->close();
    result = file.commit() ? ParamFile::Result{} : failure(ParamFile::Status::WriteFailed, file.errorString());
    return true;
}

// The file's other names, owner and permissions stay as they were.
ParamFile::Result replaceBlock(const QString &path, const ParamBlock &block, QFile *rest)
{
    const QByteArray bytes = blockBytes(block);
    const Rest kept = rest ? Rest::Kept : Rest::Dropped;
    if (hasOtherLinks(path))
        return writeInPlace(path, bytes, kept);
    ParamFile::Result result;
    if (!writeThroughTemporary(path, bytes, rest, result))
        return writeInPlace(path, bytes, kept);
    return result;
}

QString capitalised(const QString &clause)
{
    return clause.left(1).toUpper() + clause.mid(1) + QLatin1Char('.');
}

} // namespace

ParamFile::Result ParamFile::openForReading(QFile &file, const QString &path)
{
    QString reason;
    switch (ReadableFile::open(file, path, reason)) {
    case ReadableFile::Outcome::Opened:
        return {};
    case ReadableFile::Outcome::NotRegular:
        return failure(Status::NotAFile, capitalised(reason));
    case ReadableFile::Outcome::CannotOpen:
        break;
    }
    return failure(Status::CannotOpen, QFileInfo::exists(path) ? reason : QStringLiteral("There is no such file."));
}

QString ParamFile::Result::message(const QString &path) const
{
    const QString readError = QStringLiteral("Read File Error!");
    switch (status) {
    case Status::Ok:
        return QString();
    case Status::CannotOpen:
        return readError;
    case Status::TooShort:
    case Status::NotParameters:
        return detail;
    case Status::NotAFile:
    case Status::ReadFailed:
        return QStringLiteral("%1\n\n%2\n%3").arg(readError, path, detail);
    case Status::WriteFailed:
        return QStringLiteral("Write File Error!\n\nNothing was written to %1\n%2").arg(path, detail);
    case Status::PartlyWritten:
        return QStringLiteral("Write File Error!\n\n%1 may be incomplete\n%2").arg(path, detail);
    }
    return readError;
}

ParamFile::Result ParamFile::read(const QString &path, ParamBlock &block)
{
    if (path.isEmpty())
        return failure(Status::CannotOpen, noFileChosen());
    QFile file;
    const Result opened = openForReading(file, path);
    if (!opened.ok())
        return opened;
    const QByteArray bytes = file.read(kParamCount);
    if (file.error() != QFileDevice::NoError)
        return failure(Status::ReadFailed, file.errorString());
    if (bytes.size() < kParamCount)
        return failure(Status::TooShort, ParamTexts::tooShort(path, bytes.size()));
    std::copy(bytes.cbegin(), bytes.cend(), block.begin());
    return {};
}

ParamFile::Result ParamFile::readParameters(const QString &path, ParamBlock &block)
{
    ParamBlock found{};
    const Result result = read(path, found);
    if (!result.ok())
        return result;
    const int param = ParamChoices::firstForeignByte(found);
    if (param != ParamChoices::kNone) {
        return failure(Status::NotParameters,
                       ParamTexts::notParameterFile(path, param, found[static_cast<size_t>(param)]));
    }
    block = found;
    return {};
}

ParamFile::Result ParamFile::save(const QString &path, const ParamBlock &block)
{
    const QString notRegular = ReadableFile::notRegularReason(path);
    if (!notRegular.isEmpty())
        return failure(Status::WriteFailed, capitalised(notRegular));
    const QString unwritable = unwritableReason(path);
    if (!unwritable.isEmpty())
        return failure(Status::WriteFailed, unwritable);
    return replaceBlock(path, block, nullptr);
}

ParamFile::Result ParamFile::overwrite(const QString &path, const ParamBlock &block)
{
    if (path.isEmpty())
        return failure(Status::CannotOpen, noFileChosen());
    QFile original;
    const Result opened = openForReading(original, path);
    if (!opened.ok())
        return opened;
    const QString unwritable = unwritableReason(path);
    if (!unwritable.isEmpty())
        return failure(Status::CannotOpen, unwritable);
    if (original.size() > kMaxCopiedBytes) {
        original.close();
        return writeInPlace(path, blockBytes(block), Rest::Kept);
    }
    if (!original.seek(qMin<qint64>(original.size(), kParamCount)))
        return failure(Status::ReadFailed, original.errorString());
    return replaceBlock(path, block, &original);
}

QString ParamFile::unwritableReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(info.permissions() & writeBits))
        return QStringLiteral("The file is read-only.");
    if (!info.isWritable())
        return QStringLiteral("Permission denied.");
    return QString();
}
