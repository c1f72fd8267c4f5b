#pragma once

#include <QByteArray>
#include <QtGlobal>

// What a device model can do on its side of the wire.
class DeviceLink
{
public:
    virtual ~DeviceLink();

    // Time on the link's clock, in milliseconds; while the model takes a
    // byte, the time that byte arrived.
    virtual quint64 nowMs() const = 0;
    // Sends the device's answer towards the host. It leaves delayMs from
    // now, or once the device's previous answer is out if that is later: a
    // device answers one question after another, in the order they came.
    virtual void send(const QByteArray &bytes, quint32 delayMs = 0) = 0;
    // The adaptor's echo of a byte the host wrote. It comes back at once,
    // ahead of any answer the device is still preparing.
    virtual void echo(quint8 byte) = 0;
    // Takes the device off the bus: the host's writes and reads fail from now on.
    virtual void unplug() = 0;
};
