#pragma once

#include <QString>
#include <QtGlobal>

// A serial port the host lists, with the USB identity of the device behind it.
struct UsbSerialDevice {
    bool isUsb = false;
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString serialNumber;
    QString portName;  // what the port is opened by: "ttyUSB0", "COM3"

    // "USB\VID_10C4&PID_EA60\0001", upper-cased, the form the match texts are
    // written for; empty for a port that is not on USB.
    QString instanceId() const;
};
