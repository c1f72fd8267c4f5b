#pragma once

#include "core/serial/ConnectionState.h"
#include "core/serial/SerialPort.h"

#include <QString>

#include <array>
#include <memory>

class Clock;
class PortOpener;
class UsbDeviceSource;

// The one serial session with the device: the port, the line settings of the
// chosen kind, the two connection states, and the byte exchanges the
// connection monitor and the update procedures all go through. Replies land
// at the start of the receive buffer.
// Not thread-safe: its single user is the link thread.
class UsbUart
{
public:
    static constexpr quint32 kRxSize = 250;
    static constexpr quint32 kTxSize = 100;
    static constexpr const char *kDefaultMatchText = "SILICON_LABORATORIES-0001";
    // How long a block write is held with the write pause set.
    static constexpr quint32 kWritePauseMs = 500;

    // Results of readReply.
    enum ReplyResult { ReplyComplete = 0, ReplyShort = 3, ReplyTimedOut = 2 };

    explicit UsbUart(Clock &clock);
    ~UsbUart();

    UsbUart(const UsbUart &) = delete;
    UsbUart &operator=(const UsbUart &) = delete;

    // Reads up to count bytes into the receive buffer. True when the read
    // finished within timeoutMs (normally with all count bytes; a port may
    // finish a read early with fewer); bytesRead() tells how many came.
    bool readTimed(quint32 count, quint32 timeoutMs);
    // The same into a buffer of the caller's, leaving the receive buffer alone.
    bool readTimed(quint8 *buffer, quint32 count, quint32 &bytesRead, quint32 timeoutMs);
    // True when all count bytes were written; bytesWritten() tells how many.
    bool write(const quint8 *bytes, quint32 count);
    // Clears the receive queue, writes the command and, where the link
    // echoes, reads the echo. 0 when the byte was written, else 1.
    int sendByte(quint8 command);
    int readReply(quint32 count, quint32 timeoutMs);
    // Writes a block, holds it for the write pause when that is set, and
    // reads its echo where the link echoes. 0 when the block was written.
    int sendBlock(const quint8 *bytes, quint32 count);
    void purge(int flags);

    const std::array<quint8, kRxSize> &receiveBuffer() const { return m_rxBuf; }
    const std::array<quint8, kTxSize> &transmitBuffer() const { return m_txBuf; }
    // Puts a byte where a one-byte reply lands, so that a read that brings
    // nothing shows as that byte.
    void setReplyByte(quint8 byte) { m_rxBuf[0] = byte; }
    quint32 bytesRead() const { return m_bytesRead; }
    quint32 bytesWritten() const { return m_bytesWritten; }

    // Which USB device carries the port; used by the next open.
    QString matchText() const { return m_matchText; }
    void setMatchText(const QString &matchText) { m_matchText = matchText; }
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
    // An old host's port, which needs 100 ms before a reply can be read.
    // open never chooses it on the hosts the program is built for.
    bool legacyMode() const { return m_legacyMode; }
    void setLegacyMode(bool legacy) { m_legacyMode = legacy; }

    ConnectionState adaptorState() const { return m_adaptorState; }
    ConnectionState deviceState() const { return m_deviceState; }
    void setAdaptorState(ConnectionState state) { m_adaptorState = state; }
    void setDeviceState(ConnectionState state) { m_deviceState = state; }
    // Closes the port and sets both states to Off, so that the connection
    // monitor starts over from discovery.
    void dropConnection();

    // Finds the port of the device named by the match text (or the port set
    // by setPortOverride), opens it and applies the baud rate, 8N2. 0 when
    // the port is open (also when it already was), 1 when it cannot be opened.
    int open();
    // The identifier of the first USB device whose identifier holds the
    // match text after its first character; when none does, the identifiers
    // of all USB devices, each followed by "\r\n".
    QString listUsbDevices();
    // The name of the matching device's port; empty when none matches.
    QString findPort();

    // Whether a USB instance identifier names the device of a match text.
    static bool identifierMatches(const QString &instanceId, const QString &matchText);

    void setDeviceSource(UsbDeviceSource *source) { m_deviceSource = source; }
    void setPortOpener(PortOpener *opener) { m_portOpener = opener; }
    // Opens this port for every kind instead of looking for the device.
    void setPortOverride(const QString &portName) { m_portOverride = portName; }
    // Why the last open found a port but could not open it ("" otherwise).
    QString openProblem() const { return m_openProblem; }

    // How long bytes take on the line at the baud rate, rounded up. A write
    // returns when the port has taken the bytes, and the adaptor echoes each
    // one only as it goes out, so a block's echo needs this long on top of
    // the usual wait: 2.3 s for 250 bytes at 1200 baud.
    quint32 lineTimeMs(quint32 bytes) const;

    // Takes over an opened port; the session is open afterwards.
    void attachPort(std::unique_ptr<SerialPort> port);
    // Closes the port, if any; the connection states stay as they are.
    void closePort();
    bool isOpen() const { return m_port != nullptr; }
    Clock &clock() const { return m_clock; }

private:
    void applyLineSettings(SerialPort &port);
    bool portReady() const;

    Clock &m_clock;
    std::unique_ptr<SerialPort> m_port;
    bool m_echoes = true;
    bool m_writePause = false;
    bool m_legacyMode = false;
    ConnectionState m_adaptorState = ConnectionState::Off;
    ConnectionState m_deviceState = ConnectionState::Off;
    std::array<quint8, kRxSize> m_rxBuf{};
    std::array<quint8, kTxSize> m_txBuf{};
    quint32 m_baudRate = 19200;
    QString m_matchText = QString::fromLatin1(kDefaultMatchText);
    quint32 m_bytesWritten = 0;
    quint32 m_bytesRead = 0;
    UsbDeviceSource *m_deviceSource = nullptr;
    PortOpener *m_portOpener = nullptr;
    QString m_portOverride;
    QString m_openProblem;
};
