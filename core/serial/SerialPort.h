#pragma once

#include <QSerialPort>
#include <QtGlobal>

class Clock;

// The few things the session needs from an open serial port. The program uses
// QtSerialPort; the tests use an in-memory port that plays a device model.
class SerialPort
{
public:
    virtual ~SerialPort();

    // Reads up to count bytes into dst. Returns true when the read finished
    // within timeoutMs (normally with all count bytes; a port may finish a read
    // early with fewer), false on time-out or error. bytesRead tells how many
    // bytes were taken from the port either way.
    virtual bool read(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs) = 0;

    // Writes count bytes. Returns false on an error; bytesWritten tells how many
    // bytes the port took.
    virtual bool write(const quint8 *src, quint32 count, quint32 &bytesWritten) = 0;

    // Drops what has been received and not read (Input), written and not
    // yet sent (Output), or both, as QSerialPort::clear does.
    virtual void clear(QSerialPort::Directions directions) = 0;

    // Applies baud rate, 8 data bits, no parity and two stop bits.
    virtual bool configure(quint32 baudRate) = 0;

    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Whether the port went from under the program: a read or write failed
    // because its device is no longer there (unplugged). A port that cannot
    // tell says no.
    virtual bool isLost() const;

    // The clock whose cancelled waits end this port's own waits early: a
    // read or write then fails at once. A port that never waits on real
    // time need not look at it.
    virtual void setClock(const Clock &clock);
};
