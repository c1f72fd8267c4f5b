/*
 * Builds "USB\VID_xxxx&PID_xxxx\serial" from four-digit hex ids, and toUpper capitalises the
 * serial number too.
 */
#include "core/serial/UsbSerialDevice.h"

QString UsbSerialDevice::instanceId() const
{
    if (!isUsb)
        return {};
    return QStringLiteral("USB\\VID_%1&PID_%2\\%3")
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'))
        .arg(serialNumber)
        .toUpper();
}
