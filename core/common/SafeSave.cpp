#include "core/common/SafeSave.h"

#include "core/common/ReadableFile.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

SafeSave::SafeSave(const QString &path)
    : m_file(path)
{
}

// Unbuffered, so that every write reaches the file at once and its error is
// the write's own: a buffered write that fails only when the buffer is
// flushed on commit would go unnoticed.
bool SafeSave::open()
{
    const QString notRegular = ReadableFile::notRegularReason(m_file.fileName());
    if (!notRegular.isEmpty())
        return fail(notRegular);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(m_file.errorString());
    return true;
}

// A write cut short says nothing of why; the next one, which then fails at
// once, does ("No space left on device", "File too large").
bool SafeSave::write(const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail(m_file.errorString());
        done += written;
    }
    return true;
}

// The content is synced before the rename, and an error of the sync counts:
// a file system may only find out at that point that the disk is full.
bool SafeSave::commit()
{
    if (!m_error.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const QString error = qt_error_string(errno);
        cancel();
        return fail(error);
    }
#endif
    if (!m_file.commit())
        return fail(m_file.errorString());
    return true;
}

void SafeSave::cancel()
{
    m_file.cancelWriting();
}

bool SafeSave::fail(const QString &error)
{
    m_error = error;
    return false;
}

QString SafeSave::replace(const QString &path, const QByteArray &bytes)
{
    SafeSave file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return {};
    return file.errorString();
}
