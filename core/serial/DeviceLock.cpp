#include "core/serial/DeviceLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

DeviceLock::DeviceLock(const QString &path)
{
#ifdef Q_OS_UNIX
    // Every name of a device leads to one node, and a lock on the node is
    // one lock, which the kernel lets go when its holder ends however it
    // ends. Opening without waiting and for reading only touches neither the
    // line nor its settings.
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A terminal another program has taken for its own use refuses
        // every further opening as busy.
        m_state = errno == EBUSY ? State::InUse : State::NotTaken;
        return;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        m_fd = fd;
        m_state = State::Held;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::InUse : State::NotTaken;
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

DeviceLock::~DeviceLock()
{
    release();
}

void DeviceLock::release()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
    m_fd = -1;
    m_state = State::NotTaken;
}
