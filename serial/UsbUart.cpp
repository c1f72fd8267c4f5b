/*
 * Drives the serial port held in m_hComm for a command protocol. SendByte and SendBlock write, and
 * unless m_directUsb is set they read the echo back into m_rxBuf. ReadReply reads the device's
 * answer into that same buffer. Waits go through the injected Clock. AttachPort closes any port
 * already held before it takes ownership of the new one, and the destructor closes the last one.
 */
#include "serial/UsbUart.h"

#include "serial/Clock.h"

namespace {
constexpr quint32 kEchoWaitMs = 1000;
constexpr quint32 kBlockEchoWaitMs = 200;
constexpr quint32 kBlockEchoRestWaitMs = 100;
constexpr quint32 kWritePauseMs = 500;
constexpr quint32 kLegacyReplyDelayMs = 100;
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
    // Stale received bytes are cleared first, so the byte read next is this command's echo.
    Purge(SerialPort::PurgeRxClear);
    m_txBuf[0] = command;
    if (!Write(m_hComm.get(), m_txBuf.data(), 1, m_bytesWritten))
        return 1;
    // The echo is read and dropped. Only the count of bytes written decides the result.
    if (!m_directUsb)
        ReadTimed(m_hComm.get(), m_rxBuf.data(), 1, m_bytesRead, kEchoWaitMs);
    return m_bytesWritten == 1 ? 0 : 1;
}

int UsbUart::ReadReply(quint32 count, quint32 timeoutMs)
{
    // A count of 0, or one larger than the receive buffer, is reported as a timeout without
    // reading.
    if (count == 0 || count > kRxSize)
        return ReplyTimedOut;
    if (m_legacyMode)
        m_clock.waitMs(kLegacyReplyDelayMs);
    // A read that ends with fewer bytes than asked, for example 3 of 4, gives ReplyShort.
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
        const bool finished = ReadTimed(m_hComm.get(), m_rxBuf.data(), count, m_bytesRead, kBlockEchoWaitMs);
        // When the first read ends short, a second read asks for the rest: with 64 written and 40
        // read, it asks for 24 more, overwriting the start of m_rxBuf.
        if (finished && m_bytesRead < m_bytesWritten) {
            quint32 rest = 0;
            ReadTimed(m_hComm.get(), m_rxBuf.data(), count - m_bytesRead, rest, kBlockEchoRestWaitMs);
        }
    }
    return 0;
}

void UsbUart::AttachPort(std::unique_ptr<SerialPort> port)
{
    ClosePort();
    m_hComm = std::move(port);
    // Attaching a null port leaves m_portOpen at 0.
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
