#include "sim/PtyDevice.h"

#include "core/serial/LineTime.h"
#include "sim/DeviceModel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#include <termios.h>
#include <unistd.h>

namespace {
constexpr qint64 kIdlePollMs = 50;
constexpr qint64 kNsPerMs = 1000000;
constexpr qint64 kNsPerS = 1000000000;
// How long before the last byte of a burst is due the loop wakes to wait for it awake.
constexpr qint64 kAwakeWaitNs = 500000;

quint32 baudOf(speed_t speed)
{
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}
}

PtyDevice::PtyDevice(DeviceModel &model)
    : m_model(model)
{
    m_timer.start();
}

PtyDevice::~PtyDevice()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyDevice::create(QString *errorText)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        if (errorText)
            *errorText = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_path = QString::fromLocal8Bit(::ptsname(m_master));
    // Holding the terminal open keeps it alive while the program closes and
    // reopens its port between ticks.
    m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        if (errorText)
            *errorText = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios tio{};
    ::tcgetattr(m_slave, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B19200);
    ::tcsetattr(m_slave, TCSANOW, &tio);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    followLineSettings();
    return true;
}

void PtyDevice::setBaudPacing(bool pace)
{
    m_pace = pace;
    m_line.setByteTimeNs(byteTimeNs());
}

// While the model takes a byte, the time that byte arrived: the pauses a
// model measures between bytes are then the line's, not this loop's, which
// a busy host can hold up for longer than a device's pause within a record.
quint64 PtyDevice::nowMs() const
{
    return quint64(questionAtNs() / kNsPerMs);
}

qint64 PtyDevice::byteTimeNs() const
{
    return m_pace ? qRound64(LineTime::ms(1, m_baudRate) * kNsPerMs) : 0;
}

// An answer counts from the moment its question arrived on the line, not
// from when this loop got round to it.
qint64 PtyDevice::questionAtNs() const
{
    return m_answeringAtNs >= 0 ? m_answeringAtNs : nowNs();
}

void PtyDevice::send(const QByteArray &bytes, quint32 delayMs)
{
    m_line.answer(bytes, questionAtNs(), delayMs);
}

void PtyDevice::echo(quint8 byte)
{
    m_line.echo(byte, questionAtNs());
}

// The device leaves the bus when the byte it is taking arrives; what it sent
// before still arrives, and it takes nothing more.
void PtyDevice::unplug()
{
    m_unplugged = true;
    m_unplugAtNs = questionAtNs();
}

void PtyDevice::readFromHost()
{
    quint8 buf[512];
    for (;;) {
        const ssize_t got = ::read(m_master, buf, sizeof buf);
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got && !m_unplugged; ++i)
            feed(buf[i], m_line.hostByteArrival(nowNs()));
    }
}

// The model takes each byte as soon as it is read, with the time it arrives
// on the line: what it sends is due from then.
void PtyDevice::feed(quint8 byte, qint64 atNs)
{
    m_answeringAtNs = atNs;
    m_model.onByte(byte, *this);
    m_answeringAtNs = -1;
}

void PtyDevice::deliverToHost()
{
    if (!m_line.isEmpty() && endsABurst(m_line.front()))
        waitUntil(m_line.front().atNs);
    const qint64 now = nowNs();
    const QByteArray due = m_line.takeArrived(std::min(now, m_unplugAtNs));
    if (!due.isEmpty() && ::write(m_master, due.constData(), size_t(due.size())) < 0) {
        m_unplugged = true;
        m_unplugAtNs = now;
    }
}

// The host acts on what it reads once the last byte of a burst has come: that
// byte is due to the microsecond, the others as the loop gets round to them.
bool PtyDevice::endsABurst(const DeviceLine::Byte &byte) const
{
    return m_pace && (m_line.pending() == 1 || m_line.second().atNs - byte.atNs > byteTimeNs());
}

// A sleeping thread wakes late; the last stretch before a byte is due is waited for awake.
void PtyDevice::waitUntil(qint64 atNs) const
{
    if (atNs - nowNs() > kAwakeWaitNs)
        return;
    while (nowNs() < atNs) {
    }
}

bool PtyDevice::unplugs() const
{
    return nowNs() >= m_unplugAtNs;
}

void PtyDevice::followLineSettings()
{
    termios tio{};
    if (::tcgetattr(m_slave, &tio) != 0)
        return;
    const quint32 baud = baudOf(::cfgetospeed(&tio));
    if (baud != m_baudRate) {
        m_baudRate = baud;
        m_line.setByteTimeNs(byteTimeNs());
        m_model.onLineSettings(baud);
    }
}

qint64 PtyDevice::pollTimeoutNs() const
{
    qint64 next = nowNs() + kIdlePollMs * kNsPerMs;
    if (!m_line.isEmpty())
        next = std::min(next, m_line.front().atNs - (endsABurst(m_line.front()) ? kAwakeWaitNs : 0));
    return std::max<qint64>(0, next - nowNs());
}

void PtyDevice::run(const volatile bool &stop)
{
#ifdef Q_OS_LINUX
    // Paced bytes are due at exact times; the default 50 us slack of a
    // sleeping thread would make each of them late.
    if (m_pace)
        ::prctl(PR_SET_TIMERSLACK, 1UL);
#endif
    while (!stop && !unplugs()) {
        // Sub-millisecond waits keep a paced byte from arriving late.
        pollfd fd{m_master, POLLIN, 0};
        const qint64 waitNs = pollTimeoutNs();
        const timespec timeout{time_t(waitNs / kNsPerS), long(waitNs % kNsPerS)};
        ::ppoll(&fd, 1, &timeout, nullptr);
        followLineSettings();
        readFromHost();
        deliverToHost();
    }
}
