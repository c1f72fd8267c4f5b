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
    // The USB device's serial number as the host gives it. Linux takes it
    // from udev (ID_SERIAL_SHORT: the device's iSerialNumber, blanks made
    // '_') or sysfs. Windows takes it from the device instance identifier,
    // which it keeps in capitals: the last part of USB\VID_xxxx&PID_xxxx\<serial>,
    // the text after the last '+' of FTDI's FTDIBUS\VID_xxxx+PID_xxxx+<serial>\0000
    // (the serial number with FTDI's channel letter), and where the last part
    // holds a '&' (an interface of a composite device, or an instance key
    // Windows made up for a device without a serial number) that of the
    // nearest USB parent that has one; empty when none has.
    QString serialNumber;
    // The product text: on Linux the device's own (iProduct), on Windows the
    // driver's name for it, so no kind is matched by it.
    QString description;

    bool isUsb() const { return vendorId && productId; }
};
