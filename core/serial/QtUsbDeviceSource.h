#pragma once

#include "core/serial/UsbDeviceSource.h"

// The ports QSerialPortInfo finds on this host.
class QtUsbDeviceSource : public UsbDeviceSource
{
public:
    QList<UsbSerialDevice> devices() override;
};
