/*
 * On Linux, joins each watched folder's device, inode and nanosecond modification time into one
 * stamp. Elsewhere the stamp is empty, and it is also empty whenever any folder changed within the
 * settling time, so the caller lists the ports afresh.
 */
#include "core/serial/DeviceFolderStamp.h"

#include <QDateTime>
#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

#include <cstdlib>

DeviceFolderStamp::DeviceFolderStamp()
    : DeviceFolderStamp({QStringLiteral("/dev"), QStringLiteral("/dev/serial/by-id"),
                         QStringLiteral("/dev/serial/by-path"), QStringLiteral("/run/udev/data")},
                        kSettleMs)
{
}

DeviceFolderStamp::DeviceFolderStamp(const QStringList &folders, qint64 settleMs)
    : m_folders(folders)
    , m_settleMs(settleMs)
{
}

QByteArray DeviceFolderStamp::current()
{
#ifdef Q_OS_LINUX
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    QByteArray stamp;
    for (const QString &folder : m_folders) {
        struct stat status{};
        // A folder that cannot be stat'ed adds a fixed marker, so the stamp changes once that
        // folder appears.
        if (::stat(QFile::encodeName(folder).constData(), &status) != 0) {
            stamp += "-;";
            continue;
        }
        // The modification time is turned into milliseconds to compare with the wall clock: with
        // the default 2000 ms, a folder changed 1500 ms ago makes the whole stamp empty.
        const qint64 changedMs = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
        // A time ahead of the clock (which was set back) is no recent change.
        if (std::llabs(nowMs - changedMs) < m_settleMs)
            return {};
        // The device and inode numbers are included, so a folder replaced by another with the same
        // time still gives a different stamp.
        stamp += QByteArray::number(qulonglong(status.st_dev)) + ':' + QByteArray::number(qulonglong(status.st_ino))
            + ':' + QByteArray::number(qlonglong(status.st_mtim.tv_sec)) + '.'
            + QByteArray::number(qlonglong(status.st_mtim.tv_nsec)) + ';';
    }
    return stamp;
#else
    return {};
#endif
}
