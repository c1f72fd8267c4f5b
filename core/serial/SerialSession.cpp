/*
 * Carries the session's byte exchanges over one SerialPort: single command bytes, replies of a
 * known size and whole blocks, with the adaptor's echo read and dropped when echoes are on. Open
 * gets the port from the port opener, lets the line settle, sets the baud rate and clears both
 * buffers before attaching it. Every exchange passes through portReady, so once the clock's waits
 * are cancelled no call touches the port and each one fails. A single read never takes more than
 * kMaxReadBytes.
 */
#include "core/serial/SerialSession.h"

#include "core/serial/Clock.h"
#include "core/serial/LineTime.h"
#include "core/serial/PortOpener.h"

namespace {
// How long sendByte waits for the echo of its one command byte.
constexpr quint32 kEchoWaitMs = 1000;
constexpr quint32 kBlockEchoWaitMs = 200;
// The extra wait for the bytes of a block's echo still missing after a read that ended early.
constexpr quint32 kBlockEchoRestWaitMs = 100;
// Waited before configuring a newly opened port and again before clearing its buffers.
constexpr quint32 kSettleMs = 60;
}

SerialSession::SerialSession(Clock &clock)
    : m_clock(clock)
{
}

SerialSession::~SerialSession()
{
    closePort();
}

// A cancelled session does not touch its port any more.
bool SerialSession::portReady() const
{
    return m_port && m_port->isOpen() && !m_clock.waitsCancelled();
}

SerialSession::Read SerialSession::readTimed(quint32 count, quint32 timeoutMs)
{
    Read read;
    // A count above the limit gives an empty, unfinished read without touching the port.
    if (!portReady() || count > kMaxReadBytes)
        return read;
    read.bytes.resize(int(count));
    quint32 got = 0;
    read.finished = m_port->read(reinterpret_cast<quint8 *>(read.bytes.data()), count, got, timeoutMs);
    // The buffer is cut back to what the port delivered, so a timed-out read still returns its
    // partial bytes.
    read.bytes.truncate(int(got));
    return read;
}

bool SerialSession::write(const QByteArray &bytes)
{
    if (!portReady())
        return false;
    const auto count = quint32(bytes.size());
    quint32 written = 0;
    // A write the port took only in part counts as failed.
    return m_port->write(reinterpret_cast<const quint8 *>(bytes.constData()), count, written) && written == count;
}

SerialSession::Read SerialSession::takeEcho(quint32 count, quint32 timeoutMs)
{
    return readTimed(count, timeoutMs);
}

bool SerialSession::sendByte(quint8 command)
{
    // Stale input is dropped first, so the next reads start with this command's echo and answer.
    clear(QSerialPort::Input);
    if (!write(QByteArray(1, char(command))))
        return false;
    // The echo read's result is ignored: a missing echo does not fail the send.
    if (m_echoes)
        takeEcho(1, kEchoWaitMs);
    return true;
}

SerialSession::Reply SerialSession::readReply(quint32 count, quint32 timeoutMs)
{
    Reply reply;
    // A count of zero or above the limit returns the default reply without reading.
    if (count == 0 || count > kMaxReadBytes)
        return reply;
    const Read read = readTimed(count, timeoutMs);
    reply.bytes = read.bytes;
    if (read.finished) {
        // A finished read with fewer bytes than asked for, which a port may give, is Short, not
        // Complete.
        reply.result = quint32(read.bytes.size()) == count ? ReplyResult::Complete : ReplyResult::Short;
        return reply;
    }
    // After a time-out or error both buffers are emptied, so late bytes cannot open the next
    // reply; the partial bytes stay in the reply.
    clear(QSerialPort::AllDirections);
    return reply;
}

std::optional<quint8> SerialSession::readReplyByte(quint32 timeoutMs)
{
    const Reply reply = readReply(1, timeoutMs);
    // Short, timed-out and failed replies all give nullopt.
    if (!reply.isComplete())
        return std::nullopt;
    return quint8(reply.bytes[0]);
}

bool SerialSession::sendBlock(const QByteArray &block)
{
    const auto count = quint32(block.size());
    // A block's echo is read whole; a longer block is refused before
    // anything is written.
    if (m_echoes && count > kMaxReadBytes)
        return false;
    if (!write(block))
        return false;
    // The pause comes between the write and the echo read, on the session clock, so cancelled
    // waits cut it short.
    if (m_writePause)
        m_clock.waitMs(kWritePauseMs);
    if (m_echoes) {
        // A write returns when the port has taken the bytes, and the adaptor
        // echoes each one only as it goes out: the echo needs the block's
        // time on the line on top of the usual wait.
        const Read echo = takeEcho(count, kBlockEchoWaitMs + LineTime::wholeMs(count, m_baudRate));
        // For example, a 100-byte block at 9600 baud waits 200 + 115 = 315 ms.
        const auto got = quint32(echo.bytes.size());
        // Only a read that ended early gets one more short read; one that timed out is not
        // retried, and the echo is never compared with the block.
        if (echo.finished && got < count)
            takeEcho(count - got, kBlockEchoRestWaitMs);
    }
    return true;
}

bool SerialSession::open(const QString &portName)
{
    // An open session reports success without reopening, even for another name.
    if (isOpen())
        return true;
    if (m_clock.waitsCancelled())
        return false;
    // An empty name or a missing opener clears the earlier problem text, so no reason is shown for
    // it.
    if (portName.isEmpty() || !m_portOpener) {
        m_openProblem.clear();
        return false;
    }
    QString reason;
    std::unique_ptr<SerialPort> port = m_portOpener->open(portName, &reason);
    if (!port) {
        // Kept as "name: reason" until the next open attempt replaces or clears it.
        m_openProblem = QStringLiteral("%1: %2").arg(portName, reason);
        return false;
    }
    m_openProblem.clear();
    // The settings go on before the port is attached, so nothing reaches it through the session
    // until it is configured.
    applyLineSettings(*port);
    attachPort(std::move(port));
    return true;
}

void SerialSession::applyLineSettings(SerialPort &port)
{
    // A port that refuses the settings is still used, with the ones it has.
    m_clock.waitMs(kSettleMs);
    // If configure fails, the second settle and the buffer clear are skipped.
    if (!port.configure(m_baudRate))
        return;
    m_clock.waitMs(kSettleMs);
    port.clear(QSerialPort::AllDirections);
}

void SerialSession::attachPort(std::unique_ptr<SerialPort> port)
{
    // Any earlier port is closed and dropped first, so the session holds at most one.
    closePort();
    m_port = std::move(port);
    // Passing the clock lets cancelled waits end this port's own blocking reads and writes.
    if (m_port)
        m_port->setClock(m_clock);
}

void SerialSession::closePort()
{
    if (m_port)
        m_port->close();
    // Resetting leaves m_port null, so portReady fails from then on.
    m_port.reset();
}

void SerialSession::clear(QSerialPort::Directions directions)
{
    if (portReady())
        m_port->clear(directions);
}
