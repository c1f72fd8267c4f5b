/*
 * Copies each port QSerialPortInfo lists into a UsbSerialDevice, keeping Qt's order.
 */
#include "core/serial/QtUsbDeviceSource.h"

#include <QSerialPortInfo>

QList<UsbSerialDevice> QtUsbDeviceSource::devices()
{
    QList<UsbSerialDevice> list;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        UsbSerialDevice device;
        // The ids are copied either way, so it is isUsb, not a zero id, that tells a port without
        // them.
        device.isUsb = info.hasVendorIdentifier() && info.hasProductIdentifier();
        device.vendorId = info.vendorIdentifier();
        device.productId = info.productIdentifier();
        device.serialNumber = info.serialNumber();
        device.portName = info.portName();
        list.append(device);
    }
    return list;
}
