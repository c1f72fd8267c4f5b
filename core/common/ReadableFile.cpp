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
#include <QDir>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <vector>
#endif

namespace {
// In English, as the parameter and graph windows show them; the update's
// refusals give them in the window's language.
const char *const kFifo = QT_TRANSLATE_NOOP("ReadableFile", "it is a named pipe (FIFO), not a regular file");
const char *const kFolder = QT_TRANSLATE_NOOP("ReadableFile", "it is a folder, not a regular file");
const char *const kDevice = QT_TRANSLATE_NOOP("ReadableFile", "it is a device, not a regular file");
const char *const kSocket = QT_TRANSLATE_NOOP("ReadableFile", "it is a socket, not a regular file");
const char *const kNoFile = QT_TRANSLATE_NOOP("ReadableFile", "it is no file to read, not a regular file");
const char *const kDeviceNamespace =
    QT_TRANSLATE_NOOP("ReadableFile", "it is a path in Windows' device namespace, not a regular file");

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

#ifdef Q_OS_WIN
bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// \\.\COM5, \\?\GLOBALROOT\Device\..., \??\...: Windows hands such a path to
// the device it names as it stands, a serial port or a pipe as readily as a
// file, and reading a port waits for its bytes.
bool inDeviceNamespace(const QString &path)
{
    if (path.size() >= 4 && isSeparator(path[0]) && isSeparator(path[1])
        && (path[2] == QLatin1Char('.') || path[2] == QLatin1Char('?')) && isSeparator(path[3]))
        return true;
    return path.startsWith(QLatin1String("\\??\\"));
}

// The path as Windows will open it: a reserved name (NUL, CON, COM5, and in
// older Windows versions also C:\dir\nul.txt) comes back as \\.\NUL.
QString fullPathName(const QString &path)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    std::vector<wchar_t> full(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFullPathNameW(native.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0)
            return {};
        if (length < full.size())
            return QString::fromWCharArray(full.data(), int(length));
        full.resize(length);
    }
}

// Opened as Windows opens any file, then kept only when it is one on a
// disk: a device or a pipe that got past the names is let go unread.
ReadableFile::Outcome openDiskFile(QFile &file, const QString &path, QString &reason)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle = ::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = qt_error_string(int(::GetLastError()));
        return ReadableFile::Outcome::CannotOpen;
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        reason = notRegular(kDevice);
        return ReadableFile::Outcome::NotRegular;
    }
    const int fd = ::_open_osfhandle(intptr_t(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        reason = qt_error_string(errno);
        ::CloseHandle(handle);
        return ReadableFile::Outcome::CannotOpen;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::_close(fd);
        return ReadableFile::Outcome::CannotOpen;
    }
    return ReadableFile::Outcome::Opened;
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
#ifdef Q_OS_WIN
    if (inDeviceNamespace(path))
        return notRegular(kDeviceNamespace);
    if (!path.isEmpty() && inDeviceNamespace(fullPathName(path)))
        return notRegular(kDevice);
#endif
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
#elif defined(Q_OS_WIN)
    if (path.isEmpty()) {
        reason = QStringLiteral("no file was named");
        return Outcome::CannotOpen;
    }
    return openDiskFile(file, path, reason);
#else
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return Outcome::CannotOpen;
    }
    return Outcome::Opened;
#endif
}
