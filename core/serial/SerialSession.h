#pragma once

#include "core/serial/ReadLimit.h"
#include "core/serial/SerialPort.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class Clock;
class PortOpener;

// The one serial session with the device: the port, its line speed, whether
// the link echoes, and the byte exchanges the connection monitor and the
// update procedures all go through. Every read gives what it read.
// Not thread-safe: its single user is the link thread.
class SerialSession
{
public:
    // The most one read takes in: a reply, or the echo of a block.
    static constexpr quint32 kMaxReadBytes = ReadLimit::kMaxReadBytes;
    // How long a block write is held with the write pause set.
    static constexpr quint32 kWritePauseMs = 500;

    // What a read within a time-out brought.
    struct Read {
        // The read ended within its time-out: normally with every byte asked
        // for, though a port may end a read early with fewer.
        bool finished = false;
        QByteArray bytes;
    };

    enum class ReplyResult { Complete, Short, TimedOut };
    struct Reply {
        ReplyResult result = ReplyResult::TimedOut;
        QByteArray bytes;

        bool isComplete() const { return result == ReplyResult::Complete; }
    };

    explicit SerialSession(Clock &clock);
    ~SerialSession();

    SerialSession(const SerialSession &) = delete;
    SerialSession &operator=(const SerialSession &) = delete;

    // Reads up to count bytes (at most kMaxReadBytes) within timeoutMs.
    [[nodiscard]] Read readTimed(quint32 count, quint32 timeoutMs);
    // True when every byte was written.
    [[nodiscard]] bool write(const QByteArray &bytes);
    // Clears the receive queue, writes the command and, where the link
    // echoes, takes its echo. True when the byte was written; a missing echo
    // is no failure.
    [[nodiscard]] bool sendByte(quint8 command);
    // Reads a reply of count bytes (1 to kMaxReadBytes). A reply that does
    // not come in time clears both directions, so that it is not taken for
    // the answer to the next command when it comes after all.
    [[nodiscard]] Reply readReply(quint32 count, quint32 timeoutMs);
    // A one-byte reply; none when it did not come in time.
    [[nodiscard]] std::optional<quint8> readReplyByte(quint32 timeoutMs);
    // Writes a block, holds it for the write pause when that is set, and
    // takes its echo where the link echoes. True when the block was written;
    // a missing or short echo is no failure.
    [[nodiscard]] bool sendBlock(const QByteArray &block);
    void clear(QSerialPort::Directions directions);

    // Whether the link sends back every byte written, as the maker's adaptor does.
    bool echoes() const { return m_echoes; }
    void setEchoes(bool echoes) { m_echoes = echoes; }
    // Applied by the next open.
    quint32 baudRate() const { return m_baudRate; }
    void setBaudRate(quint32 baudRate) { m_baudRate = baudRate; }
    // Holds every block write for 500 ms before its echo is read, for a
    // device on a slow line.
    bool writePause() const { return m_writePause; }
    void setWritePause(bool pause) { m_writePause = pause; }

    // Opens the named port and applies the baud rate, 8N2. True when the
    // port is open, also when it already was; a port that refuses the
    // settings is kept open with the ones it has. An empty name opens nothing.
    [[nodiscard]] bool open(const QString &portName);
    void setPortOpener(PortOpener *opener) { m_portOpener = opener; }
    // Why the last open found a port but could not open it ("" otherwise).
    QString openProblem() const { return m_openProblem; }

    // Takes over an opened port; the session is open afterwards.
    void attachPort(std::unique_ptr<SerialPort> port);
    // Closes the port, if any.
    void closePort();
    bool isOpen() const { return m_port != nullptr; }
    // Whether the open port went from under the program: its device is gone.
    bool portLost() const { return m_port && m_port->isLost(); }
    Clock &clock() const { return m_clock; }

private:
    void applyLineSettings(SerialPort &port);
    bool portReady() const;
    // Reads up to count bytes of echo within timeoutMs: only taken off the
    // line, never looked at.
    Read takeEcho(quint32 count, quint32 timeoutMs);

    Clock &m_clock;
    std::unique_ptr<SerialPort> m_port;
    bool m_echoes = true;
    bool m_writePause = false;
    quint32 m_baudRate = 19200;
    PortOpener *m_portOpener = nullptr;
    QString m_openProblem;
};
