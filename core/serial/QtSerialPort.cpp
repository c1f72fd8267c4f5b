#include "core/serial/QtSerialPort.h"

#include "core/serial/Clock.h"
#include "core/serial/DeviceLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// A write to a USB serial port completes within milliseconds; one that does not
// within this bound belongs to a device that has gone, and must not hold the
// link thread for ever.
constexpr int kWriteLimitMs = 5000;
// How soon a wait on the port notices that the program is ending.
constexpr qint64 kCancelSliceMs = 20;
}

namespace {
// What QSerialPort opens for a name: a path as it stands, a bare name in /dev.
QString devicePath(const QString &name)
{
#ifdef Q_OS_UNIX
    const bool isPath = name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./"))
        || name.startsWith(QLatin1String("../"));
    return isPath ? name : QStringLiteral("/dev/") + name;
#else
    return name;
#endif
}

QString inUseAdvice()
{
    return QStringLiteral("the port is in use by another program. Close that program, or wait until it lets the port "
                          "go, and try again.");
}

// Qt reports a port this user may not open and a port another program holds
// as the same permission error. Only the first is mended by joining the
// serial-port group.
bool heldByAnotherProgram(const QSerialPort &port, const QString &name)
{
    if (port.error() != QSerialPort::PermissionError)
        return false;
#ifdef Q_OS_UNIX
    // The holder has Qt's lock file or has taken the terminal for itself;
    // either way a device this user may read and write is in use. Looking
    // does not open it.
    return ::access(QFile::encodeName(devicePath(name)).constData(), R_OK | W_OK) == 0;
#else
    // Windows gives a serial port to one program at a time and refuses it to
    // the others as access denied.
    Q_UNUSED(name);
    return true;
#endif
}

QString describeOpenError(const QSerialPort &port, const QString &name)
{
    QString text = port.errorString();
    if (heldByAnotherProgram(port, name))
        return text + QStringLiteral(": ") + inUseAdvice();
#ifdef Q_OS_LINUX
    if (port.error() == QSerialPort::PermissionError)
        text += QStringLiteral(". Add your user to the serial-port group (sudo usermod -aG dialout $USER) "
                               "and log in again, or install the udev rule from the README.");
#endif
    return text;
}
}

QtSerialPort::QtSerialPort(std::unique_ptr<QSerialPort> port, std::unique_ptr<DeviceLock> lock)
    : m_port(std::move(port))
    , m_lock(std::move(lock))
{
}

QtSerialPort::~QtSerialPort()
{
    close();
}

std::unique_ptr<QtSerialPort> QtSerialPort::open(const QString &name, QString *errorText)
{
    // Taken before the port is opened: opening it sets its line.
    auto lock = std::make_unique<DeviceLock>(devicePath(name));
    if (lock->state() == DeviceLock::State::InUse) {
        if (errorText)
            *errorText = inUseAdvice();
        return nullptr;
    }
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite)) {
        if (errorText)
            *errorText = describeOpenError(*port, name);
        return nullptr;
    }
    return std::unique_ptr<QtSerialPort>(new QtSerialPort(std::move(port), std::move(lock)));
}

void QtSerialPort::setClock(const Clock &clock)
{
    m_clock = &clock;
}

bool QtSerialPort::cancelled() const
{
    return m_clock && m_clock->waitsCancelled();
}

int QtSerialPort::sliceOf(qint64 remainingMs) const
{
    return int(m_clock ? std::min(remainingMs, kCancelSliceMs) : remainingMs);
}

// A port read or written within its time-outs fails only when its device
// went away: Qt says so with a resource error, or, where the system tells
// the port hung up (a USB serial port unplugged on Linux), a read or write
// error.
bool QtSerialPort::checkFailed()
{
    const auto error = m_port->error();
    m_lost = m_lost || error == QSerialPort::ResourceError || error == QSerialPort::ReadError
        || error == QSerialPort::WriteError;
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

bool QtSerialPort::read(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs)
{
    bytesRead = 0;
    if (!isOpen())
        return false;
    m_port->clearError();
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qint64 got = m_port->read(reinterpret_cast<char *>(dst) + bytesRead, count - bytesRead);
        if (got < 0) {
            checkFailed();
            return false;
        }
        bytesRead += quint32(got);
        if (bytesRead == count)
            return true;
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || cancelled())
            return false;
        if (!m_port->waitForReadyRead(sliceOf(left)) && checkFailed())
            return false;
    }
}

bool QtSerialPort::write(const quint8 *src, quint32 count, quint32 &bytesWritten)
{
    bytesWritten = 0;
    if (!isOpen())
        return false;
    m_port->clearError();
    const qint64 queued = m_port->write(reinterpret_cast<const char *>(src), count);
    if (queued < 0) {
        checkFailed();
        return false;
    }
    QDeadlineTimer deadline(kWriteLimitMs);
    while (m_port->bytesToWrite() > 0) {
        if (deadline.hasExpired() || cancelled())
            return false;
        if (!m_port->waitForBytesWritten(sliceOf(deadline.remainingTime())) && checkFailed())
            return false;
    }
    bytesWritten = quint32(queued);
    return true;
}

void QtSerialPort::clear(QSerialPort::Directions directions)
{
    if (isOpen())
        m_port->clear(directions);
}

bool QtSerialPort::configure(quint32 baudRate)
{
    if (!isOpen())
        return false;
    bool ok = m_port->setBaudRate(qint32(baudRate));
    ok = m_port->setDataBits(QSerialPort::Data8) && ok;
    ok = m_port->setParity(QSerialPort::NoParity) && ok;
    ok = m_port->setStopBits(QSerialPort::TwoStop) && ok;
    return ok;
}

// The device is let go once the port is closed.
void QtSerialPort::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_lock->release();
}

bool QtSerialPort::isOpen() const
{
    return m_port->isOpen();
}

bool QtSerialPort::isLost() const
{
    return m_lost;
}
