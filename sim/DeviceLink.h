#pragma once

#include <QByteArray>
#include <QtGlobal>

// What a device model can do on its side of the wire.
class DeviceLink
{
public:
    virtual ~DeviceLink();

    // Time on the link's clock, in milliseconds.
    virtual quint64 nowMs() const = 0;
    // Sends bytes towards the host; they arrive delayMs from now, after
    // whatever is due no later than that and before what is due after it.
    virtual void send(const QByteArray &bytes, quint32 delayMs = 0) = 0;
    // Takes the device off the bus: the host's writes and reads fail from now on.
    virtual void unplug() = 0;
};
