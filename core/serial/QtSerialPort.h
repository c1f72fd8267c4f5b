#pragma once

#include "core/serial/SerialPort.h"

#include <QString>

#include <memory>

class DeviceLock;
class QSerialPort;

// A real serial port, used from the one thread that opened it. Every call
// blocks that thread, never the user-interface thread.
class QtSerialPort : public SerialPort
{
public:
    ~QtSerialPort() override;

    // Opens the port exclusively for reading and writing: a device another
    // session holds is refused under any of its names (DeviceLock). The name
    // is as QSerialPort takes it: "ttyUSB0" or a path, "COM3" on Windows
    // (COM10 and above included). On failure returns null and, when
    // errorText is given, says why in the host's words.
    static std::unique_ptr<QtSerialPort> open(const QString &name, QString *errorText = nullptr);

    bool read(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs) override;
    bool write(const quint8 *src, quint32 count, quint32 &bytesWritten) override;
    void clear(QSerialPort::Directions directions) override;
    bool configure(quint32 baudRate) override;
    void close() override;
    bool isOpen() const override;
    bool isLost() const override;
    void setClock(const Clock &clock) override;

private:
    QtSerialPort(std::unique_ptr<QSerialPort> port, std::unique_ptr<DeviceLock> lock);

    // Whether the last operation failed; a failure that says the device is
    // gone is kept.
    bool checkFailed();
    bool cancelled() const;
    // A wait on the port, in slices short enough to notice a cancellation.
    int sliceOf(qint64 remainingMs) const;

    std::unique_ptr<QSerialPort> m_port;
    std::unique_ptr<DeviceLock> m_lock;
    const Clock *m_clock = nullptr;
    bool m_lost = false;
};
