#pragma once

#include "core/serial/PortInfo.h"

#include <QList>

// Serial ports as real drivers present them, each with the fields Qt 6.4's
// QSerialPortInfo makes of what the host holds, and the device kinds the
// port must be found as (none for most).
//
// On Windows Qt reads the port's device instance identifier, in capitals: the
// vendor and product ids follow "VID_" and "PID_"; the serial number is the
// text after the last '+' of FTDI's FTDIBUS\VID_xxxx+PID_xxxx+<serial>\0000,
// or the last part of USB\VID_xxxx&PID_xxxx\<serial> unless that holds a '&',
// in which case Qt takes the parent's in the same way, up the device tree.
// The description is the driver's name for the port. On Linux Qt reads
// udev's properties: ID_VENDOR_ID, ID_MODEL_ID, ID_SERIAL_SHORT, and the
// product for the description.
struct RealWorldPort {
    const char *name;
    // What the host holds: the identifier (and the parents' Qt reads), or
    // udev's properties.
    const char *hostForm;
    PortInfo port;
    QList<int> kinds;
};

QList<RealWorldPort> realWorldPorts();
