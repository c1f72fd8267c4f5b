#pragma once

#include "core/serial/PortInfo.h"

#include <QString>
#include <QtGlobal>

// Which USB device carries a port, compared field by field with what the
// host lists: a vendor and product id, or a serial number. Only ports on USB
// match.
class UsbMatch
{
public:
    // Matches no port.
    UsbMatch() = default;
    static UsbMatch ids(quint16 vendorId, quint16 productId);
    // Compared ignoring case: Windows lists serial numbers in capitals.
    static UsbMatch serialNumber(const QString &serialNumber);

    bool matches(const PortInfo &port) const;
    // How messages name the device: "VID_10C4&PID_EA60", or the serial number.
    QString text() const;

private:
    std::optional<quint16> m_vendorId;
    std::optional<quint16> m_productId;
    QString m_serialNumber;
};
