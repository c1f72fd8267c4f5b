#include "core/serial/UsbUart.h"

#include "core/serial/Clock.h"
#include "core/serial/PortOpener.h"
#include "core/serial/UsbDeviceSource.h"

#include <algorithm>

namespace {
constexpr quint32 kEchoWaitMs = 1000;
constexpr quint32 kBlockEchoWaitMs = 200;
constexpr quint32 kBlockEchoRestWaitMs = 100;
constexpr quint32 kWritePauseMs = 500;
constexpr quint32 kLegacyReplyDelayMs = 100;
constexpr quint32 kSettleMs = 60;
constexpr int kClearedBufferBytes = 60;
}

UsbUart::UsbUart(Clock &clock)
    : m_clock(clock)
{
}

UsbUart::~UsbUart()
{
    ClosePort();
}

bool UsbUart::ReadTimed(SerialPort *port, quint8 *buffer, quint32 count, quint32 &bytesRead, quint32 timeoutMs)
{
    bytesRead = 0;
    if (!port || !port->isOpen())
        return false;
    return port->read(buffer, count, bytesRead, timeoutMs);
}

bool UsbUart::Write(SerialPort *port, const quint8 *bytes, quint32 count, quint32 &bytesWritten)
{
    bytesWritten = 0;
    if (!port || !port->isOpen())
        return false;
    return port->write(bytes, count, bytesWritten) && bytesWritten == count;
}

int UsbUart::SendByte(quint8 command)
{
    Purge(SerialPort::PurgeRxClear);
    m_txBuf[0] = command;
    if (!Write(m_hComm.get(), m_txBuf.data(), 1, m_bytesWritten))
        return 1;
    if (!m_directUsb)
        ReadTimed(m_hComm.get(), m_rxBuf.data(), 1, m_bytesRead, kEchoWaitMs);
    return m_bytesWritten == 1 ? 0 : 1;
}

int UsbUart::ReadReply(quint32 count, quint32 timeoutMs)
{
    if (count == 0 || count > kRxSize)
        return ReplyTimedOut;
    if (m_legacyMode)
        m_clock.waitMs(kLegacyReplyDelayMs);
    if (ReadTimed(m_hComm.get(), m_rxBuf.data(), count, m_bytesRead, timeoutMs))
        return m_bytesRead == count ? ReplyComplete : ReplyShort;
    // A late reply must not be taken for the answer to the next command.
    Purge(SerialPort::PurgeAll);
    return ReplyTimedOut;
}

int UsbUart::SendBlock(const quint8 *bytes, quint32 count)
{
    // The echo of a block lands in the receive buffer; a longer block would
    // overrun it, so it is refused before anything is written.
    if (!m_directUsb && count > kRxSize)
        return 1;
    if (!Write(m_hComm.get(), bytes, count, m_bytesWritten))
        return 1;
    if (m_writePause)
        m_clock.waitMs(kWritePauseMs);
    if (!m_directUsb) {
        const quint32 echoWaitMs = kBlockEchoWaitMs + LineTimeMs(count);
        const bool finished = ReadTimed(m_hComm.get(), m_rxBuf.data(), count, m_bytesRead, echoWaitMs);
        if (finished && m_bytesRead < m_bytesWritten) {
            quint32 rest = 0;
            ReadTimed(m_hComm.get(), m_rxBuf.data(), count - m_bytesRead, rest, kBlockEchoRestWaitMs);
        }
    }
    return 0;
}

int UsbUart::Open()
{
    if (m_portOpen)
        return 0;
    m_legacyMode = 0;
    const QString portName = m_portOverride.isEmpty() ? FindPort() : m_portOverride;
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
    AttachPort(std::move(port));
    return 0;
}

void UsbUart::applyLineSettings(SerialPort &port)
{
    // A port that refuses the settings is still used, with the ones it has.
    m_clock.waitMs(kSettleMs);
    if (!port.configure(m_baudRate))
        return;
    m_clock.waitMs(kSettleMs);
    std::fill_n(m_rxBuf.begin(), kClearedBufferBytes, 0);
    std::fill_n(m_txBuf.begin(), kClearedBufferBytes, 0);
    port.purge(SerialPort::PurgeAll);
}

bool UsbUart::IdentifierMatches(const QString &instanceId, const QString &matchText)
{
    // A match at the very start would be the bus name, not the device.
    return instanceId.startsWith(QLatin1String("USB")) && !matchText.isEmpty() && instanceId.indexOf(matchText) > 0;
}

QString UsbUart::ListUsbDevices()
{
    QString all;
    if (!m_deviceSource)
        return all;
    for (const UsbSerialDevice &device : m_deviceSource->devices()) {
        const QString id = device.instanceId();
        if (!id.startsWith(QLatin1String("USB")))
            continue;
        if (IdentifierMatches(id, m_matchText))
            return id;
        all += id + QLatin1String("\r\n");
    }
    return all;
}

QString UsbUart::FindPort()
{
    if (!m_deviceSource)
        return {};
    for (const UsbSerialDevice &device : m_deviceSource->devices()) {
        if (IdentifierMatches(device.instanceId(), m_matchText))
            return device.portName;
    }
    return {};
}

quint32 UsbUart::LineTimeMs(quint32 bytes) const
{
    // Start bit, eight data bits and two stop bits.
    constexpr quint64 kBitsPerByte = 11;
    if (m_baudRate == 0)
        return 0;
    return quint32((quint64(bytes) * kBitsPerByte * 1000 + m_baudRate - 1) / m_baudRate);
}

void UsbUart::AttachPort(std::unique_ptr<SerialPort> port)
{
    ClosePort();
    m_hComm = std::move(port);
    m_portOpen = m_hComm ? 1 : 0;
}

void UsbUart::ClosePort()
{
    if (m_hComm)
        m_hComm->close();
    m_hComm.reset();
    m_portOpen = 0;
}

void UsbUart::Purge(int flags)
{
    if (m_hComm && m_hComm->isOpen())
        m_hComm->purge(flags);
}
