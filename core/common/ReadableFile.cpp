#include "core/common/ReadableFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {
// In English, as the parameter and graph windows show them; the update's
// refusals give them in the window's language.
const char *const kFifo = QT_TRANSLATE_NOOP("ReadableFile", "it is a named pipe (FIFO), not a regular file");
const char *const kFolder = QT_TRANSLATE_NOOP("ReadableFile", "it is a folder, not a regular file");
const char *const kDevice = QT_TRANSLATE_NOOP("ReadableFile", "it is a device, not a regular file");
const char *const kSocket = QT_TRANSLATE_NOOP("ReadableFile", "it is a socket, not a regular file");
const char *const kNoFile = QT_TRANSLATE_NOOP("ReadableFile", "it is no file to read, not a regular file");

QString notRegular(const char *reason)
{
    return QString::fromLatin1(reason);
}

#ifdef Q_OS_UNIX
QString reasonOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return notRegular(kFifo);
    if (S_ISDIR(mode))
        return notRegular(kFolder);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return notRegular(kDevice);
    if (S_ISSOCK(mode))
        return notRegular(kSocket);
    return notRegular(kNoFile);
}

// Opened without waiting: a named pipe would otherwise hold the open until
// a writer comes, and a terminal would wait for its line.
int openWithoutBlocking(const QByteArray &name)
{
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
#endif
}

QString ReadableFile::notRegularReason(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status{};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return reasonOfMode(status.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return info.isDir() ? notRegular(kFolder) : notRegular(kNoFile);
#endif
}

ReadableFile::Outcome ReadableFile::open(QFile &file, const QString &path, QString &reason)
{
    reason = notRegularReason(path);
    if (!reason.isEmpty())
        return Outcome::NotRegular;
    file.setFileName(path);
#ifdef Q_OS_UNIX
    const int fd = path.isEmpty() ? -1 : openWithoutBlocking(QFile::encodeName(path));
    if (fd < 0) {
        reason = path.isEmpty() ? QStringLiteral("no file was named") : qt_error_string(errno);
        return Outcome::CannotOpen;
    }
    // What was opened may not be what was looked at a moment before.
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = reasonOfMode(status.st_mode);
        ::close(fd);
        return Outcome::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return Outcome::CannotOpen;
    }
    return Outcome::Opened;
#else
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return Outcome::CannotOpen;
    }
    // A name such as \\.\NUL or COM1 opens a device, which the look at the
    // path above does not tell from a file.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != FILE_TYPE_DISK) {
        reason = notRegular(kDevice);
        file.close();
        return Outcome::NotRegular;
    }
    return Outcome::Opened;
#endif
}
