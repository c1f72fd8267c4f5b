#pragma once

#include <QtGlobal>

class DeviceLink;

// The device's side of a protocol. It sees every byte the host writes, at the
// time it arrives, and answers through the link.
class DeviceModel
{
public:
    virtual ~DeviceModel();

    virtual void onByte(quint8 byte, DeviceLink &link) = 0;
    // The host changed the line speed; a device may only hear one speed.
    virtual void onLineSettings(quint32 baudRate);
};
