#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A serial port the host lists, with the USB identity of the device behind
// it: QSerialPortInfo's fields as plain values, so that a test can make them.
struct PortInfo {
    QString portName;  // what the port is opened by: "ttyUSB0", "COM3"
    // Absent for a port that is not on USB.
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    // The USB device's serial number string. Linux takes it from udev
    // (ID_SERIAL_SHORT, the device's iSerialNumber) or sysfs; Windows from
    // the last part of the device instance identifier,
    // USB\VID_xxxx&PID_xxxx\<serial> (of the USB parent where the port's own
    // identifier has none), which Windows keeps in capitals.
    QString serialNumber;
    // The product text: on Linux the device's own (iProduct), on Windows the
    // driver's name for it, so no kind is matched by it.
    QString description;

    bool isUsb() const { return vendorId && productId; }
};
