/*
 * Runs the serial session over a USB adaptor: open finds the device's port through the device
 * source, or takes the override, opens it with the port opener and configures it; sendByte,
 * sendBlock and readReply then exchange bytes through the shared buffers. Every port access goes
 * through portReady, so once waits are cancelled or the port is gone, reads and writes bring
 * nothing and purges do nothing.
 */
#include "core/serial/UsbUart.h"

#include "core/serial/Clock.h"
#include "core/serial/PortOpener.h"
#include "core/serial/UsbDeviceSource.h"

#include <algorithm>

namespace {
constexpr quint32 kEchoWaitMs = 1000;
constexpr quint32 kBlockEchoWaitMs = 200;
constexpr quint32 kBlockEchoRestWaitMs = 100;
constexpr quint32 kLegacyReplyDelayMs = 100;
constexpr quint32 kSettleMs = 60;
// How many leading bytes of each buffer a successful configure zeroes.
constexpr int kClearedBufferBytes = 60;
}

UsbUart::UsbUart(Clock &clock)
    : m_clock(clock)
{
}

UsbUart::~UsbUart()
{
    closePort();
}

// A cancelled session does not touch its port any more.
bool UsbUart::portReady() const
{
    return m_port && m_port->isOpen() && !m_clock.waitsCancelled();
}

bool UsbUart::readTimed(quint32 count, quint32 timeoutMs)
{
    return readTimed(m_rxBuf.data(), count, m_bytesRead, timeoutMs);
}

bool UsbUart::readTimed(quint8 *buffer, quint32 count, quint32 &bytesRead, quint32 timeoutMs)
{
    bytesRead = 0;
    if (!portReady())
        return false;
    return m_port->read(buffer, count, bytesRead, timeoutMs);
}

bool UsbUart::write(const quint8 *bytes, quint32 count)
{
    m_bytesWritten = 0;
    if (!portReady())
        return false;
    return m_port->write(bytes, count, m_bytesWritten) && m_bytesWritten == count;
}

int UsbUart::sendByte(quint8 command)
{
    // Stale input is dropped first so that a leftover byte is not read as this command's reply. An
    // echo that arrives overwrites receiveBuffer()[0], so any setReplyByte must follow this call.
    purge(SerialPort::PurgeRxClear);
    m_txBuf[0] = command;
    if (!write(m_txBuf.data(), 1))
        return 1;
    if (m_echoes)
        readTimed(1, kEchoWaitMs);
    return 0;
}

int UsbUart::readReply(quint32 count, quint32 timeoutMs)
{
    if (count == 0 || count > kRxSize)
        return ReplyTimedOut;
    if (m_legacyMode)
        m_clock.waitMs(kLegacyReplyDelayMs);
    if (readTimed(count, timeoutMs))
        return m_bytesRead == count ? ReplyComplete : ReplyShort;
    // A late reply must not be taken for the answer to the next command.
    purge(SerialPort::PurgeAll);
    return ReplyTimedOut;
}

int UsbUart::sendBlock(const quint8 *bytes, quint32 count)
{
    // The echo of a block lands in the receive buffer; a longer block would
    // overrun it, so it is refused before anything is written.
    if (m_echoes && count > kRxSize)
        return 1;
    if (!write(bytes, count))
        return 1;
    if (m_writePause)
        m_clock.waitMs(kWritePauseMs);
    if (m_echoes) {
        // Example: 100 bytes at 19200 baud take 58 ms on the line, so the echo gets 258 ms.
        const quint32 echoWaitMs = kBlockEchoWaitMs + lineTimeMs(count);
        const bool finished = readTimed(count, echoWaitMs);
        // When the echo finished short of what was written, one more 100 ms read takes the rest,
        // into the start of the receive buffer.
        if (finished && m_bytesRead < m_bytesWritten) {
            quint32 rest = 0;
            readTimed(m_rxBuf.data(), count - m_bytesRead, rest, kBlockEchoRestWaitMs);
        }
    }
    return 0;
}

void UsbUart::dropConnection()
{
    closePort();
    m_adaptorState = ConnectionState::Off;
    m_deviceState = ConnectionState::Off;
}

int UsbUart::open()
{
    if (isOpen())
        return 0;
    if (m_clock.waitsCancelled())
        return 1;
    m_legacyMode = false;
    const QString portName = m_portOverride.isEmpty() ? findPort() : m_portOverride;
    // Neither an unmatched device nor a missing opener counts as an open problem, so openProblem
    // stays empty and callers can tell not found from refused.
    if (portName.isEmpty() || !m_portOpener) {
        m_openProblem.clear();
        return 1;
    }
    QString reason;
    std::unique_ptr<SerialPort> port = m_portOpener->open(portName, &reason);
    if (!port) {
        m_openProblem = QStringLiteral("%1: %2").arg(portName, reason);
        return 1;
    }
    m_openProblem.clear();
    applyLineSettings(*port);
    attachPort(std::move(port));
    return 0;
}

void UsbUart::applyLineSettings(SerialPort &port)
{
    // A port that refuses the settings is still used, with the ones it has.
    m_clock.waitMs(kSettleMs);
    // A refused configure skips the second wait, the buffer clearing and the purge.
    if (!port.configure(m_baudRate))
        return;
    m_clock.waitMs(kSettleMs);
    std::fill_n(m_rxBuf.begin(), kClearedBufferBytes, 0);
    std::fill_n(m_txBuf.begin(), kClearedBufferBytes, 0);
    port.purge(SerialPort::PurgeAll);
}

bool UsbUart::identifierMatches(const QString &instanceId, const QString &matchText)
{
    // A match at the very start would be the bus name, not the device.
    return instanceId.startsWith(QLatin1String("USB")) && !matchText.isEmpty() && instanceId.indexOf(matchText) > 0;
}

QString UsbUart::listUsbDevices()
{
    QString all;
    if (!m_deviceSource)
        return all;
    for (const UsbSerialDevice &device : m_deviceSource->devices()) {
        const QString id = device.instanceId();
        // instanceId is empty for ports not on USB, so those stay out of the list.
        if (!id.startsWith(QLatin1String("USB")))
            continue;
        if (identifierMatches(id, m_matchText))
            return id;
        all += id + QLatin1String("\r\n");
    }
    return all;
}

QString UsbUart::findPort()
{
    if (!m_deviceSource)
        return {};
    for (const UsbSerialDevice &device : m_deviceSource->devices()) {
        if (identifierMatches(device.instanceId(), m_matchText))
            return device.portName;
    }
    return {};
}

quint32 UsbUart::lineTimeMs(quint32 bytes) const
{
    // Start bit, eight data bits and two stop bits.
    constexpr quint64 kBitsPerByte = 11;
    if (m_baudRate == 0)
        return 0;
    // Eleven bits per byte, rounded up: 250 bytes at 1200 baud give 2292 ms.
    return quint32((quint64(bytes) * kBitsPerByte * 1000 + m_baudRate - 1) / m_baudRate);
}

void UsbUart::attachPort(std::unique_ptr<SerialPort> port)
{
    // Any previous port is closed first, and the new one is given the session's clock.
    closePort();
    m_port = std::move(port);
    if (m_port)
        m_port->setClock(m_clock);
}

void UsbUart::closePort()
{
    if (m_port)
        m_port->close();
    m_port.reset();
}

void UsbUart::purge(int flags)
{
    if (portReady())
        m_port->purge(flags);
}
