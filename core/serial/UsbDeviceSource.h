#pragma once

#include "core/serial/UsbSerialDevice.h"

#include <QList>

// The host's list of serial ports, in its own order.
class UsbDeviceSource
{
public:
    virtual ~UsbDeviceSource();
    virtual QList<UsbSerialDevice> devices() = 0;
};
