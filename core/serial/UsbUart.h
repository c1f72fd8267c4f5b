#pragma once

#include "core/serial/SerialPort.h"

#include <QString>

#include <array>
#include <memory>

class Clock;
class PortOpener;
class UsbDeviceSource;

// The one serial session with the device: the record the connection monitor and
// the update procedures share, and the byte exchanges they all go through.
// Not thread-safe: its single user is the link thread.
class UsbUart
{
public:
    static constexpr quint32 kRxSize = 250;
    static constexpr quint32 kTxSize = 100;
    static constexpr const char *kDefaultMatchText = "SILICON_LABORATORIES-0001";

    // Results of ReadReply.
    enum ReplyResult { ReplyComplete = 0, ReplyShort = 3, ReplyTimedOut = 2 };

    explicit UsbUart(Clock &clock);
    virtual ~UsbUart();

    UsbUart(const UsbUart &) = delete;
    UsbUart &operator=(const UsbUart &) = delete;

    bool ReadTimed(SerialPort *port, quint8 *buffer, quint32 count, quint32 &bytesRead, quint32 timeoutMs);
    bool Write(SerialPort *port, const quint8 *bytes, quint32 count, quint32 &bytesWritten);
    int SendByte(quint8 command);
    int ReadReply(quint32 count, quint32 timeoutMs);
    int SendBlock(const quint8 *bytes, quint32 count);

    // Finds the port of the device named by m_matchText (or the port set by
    // SetPortOverride), opens it and applies m_baudRate, 8N2. 0 when the port
    // is open (also when it already was), 1 when it cannot be opened.
    int Open();
    // The identifier of the first USB device whose identifier holds
    // m_matchText after its first character; when none does, the identifiers
    // of all USB devices, each followed by "\r\n".
    QString ListUsbDevices();
    // The name of the matching device's port; empty when none matches.
    QString FindPort();

    // Whether a USB instance identifier names the device of a match text.
    static bool IdentifierMatches(const QString &instanceId, const QString &matchText);

    void SetDeviceSource(UsbDeviceSource *source) { m_deviceSource = source; }
    void SetPortOpener(PortOpener *opener) { m_portOpener = opener; }
    // Opens this port for every kind instead of looking for the device.
    void SetPortOverride(const QString &portName) { m_portOverride = portName; }
    // Why the last Open found a port but could not open it ("" otherwise).
    QString OpenProblem() const { return m_openProblem; }

    // How long bytes take on the line at m_baudRate, rounded up. A write
    // returns when the port has taken the bytes, and the adaptor echoes each
    // one only as it goes out, so a block's echo needs this long on top of
    // the usual wait: 2.3 s for 250 bytes at 1200 baud.
    quint32 LineTimeMs(quint32 bytes) const;

    // Takes over an opened port; the session is open afterwards.
    void AttachPort(std::unique_ptr<SerialPort> port);
    // Closes the port, if any, and marks the session closed.
    void ClosePort();
    void Purge(int flags);
    SerialPort *Port() const { return m_hComm.get(); }
    Clock &clock() const { return m_clock; }

    quint8 m_directUsb = 0;
    quint8 m_writePause = 0;
    qint32 m_adaptorState = 0;
    qint32 m_deviceState = 0;
    quint32 m_portOpen = 0;
    quint32 m_skipTick = 0;
    std::array<quint8, kRxSize> m_rxBuf{};
    quint32 m_baudRate = 19200;
    qint32 m_missCount = 0;
    QString m_matchText = QString::fromLatin1(kDefaultMatchText);
    std::array<quint8, kTxSize> m_txBuf{};
    quint32 m_bytesWritten = 0;
    quint32 m_bytesRead = 0;
    quint32 m_legacyMode = 0;
    std::unique_ptr<SerialPort> m_hComm;

private:
    void applyLineSettings(SerialPort &port);

    Clock &m_clock;
    UsbDeviceSource *m_deviceSource = nullptr;
    PortOpener *m_portOpener = nullptr;
    QString m_portOverride;
    QString m_openProblem;
};
