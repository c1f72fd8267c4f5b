/*
 * Copies each port QSerialPortInfo lists into a PortInfo, keeping Qt's order.
 */
#include "core/serial/QtPortSource.h"

#include <QSerialPortInfo>

QList<PortInfo> QtPortSource::ports()
{
    QList<PortInfo> list;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.portName = info.portName();
        // An identifier Qt does not have stays absent, so isUsb() is false for such a port, unlike
        // a port whose id is zero.
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        port.serialNumber = info.serialNumber();
        port.description = info.description();
        list.append(port);
    }
    return list;
}
