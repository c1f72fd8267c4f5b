#pragma once

#include "core/serial/PortInfo.h"

#include <QString>
#include <QtGlobal>

// Which USB device carries a port, compared with the fields the host lists:
// a vendor and product id, or a text the serial number holds. Only ports on
// USB match.
class UsbMatch
{
public:
    // Matches no port.
    UsbMatch() = default;
    static UsbMatch ids(quint16 vendorId, quint16 productId);
    // A port matches when its serial number contains the text, whatever the
    // case. Drivers add to a device's own serial number: FTDI's Windows driver
    // appends the channel letter (LMT-001A), and Windows lists it in capitals.
    static UsbMatch serialNumber(const QString &text);

    bool matches(const PortInfo &port) const;
    bool isById() const { return m_vendorId.has_value(); }

    // The device as Windows' device list names it: "VID_10C4&PID_EA60", or
    // the serial number's text.
    QString text() const;
    // What the match looks for, as this host shows USB devices: "10c4:ea60"
    // (on Windows "VID_10C4&PID_EA60"), or "a serial number containing
    // "LMT-001"".
    QString description() const;
    // A port's vendor and product ids as this host shows them: "0403:6001",
    // on Windows "VID_0403&PID_6001". Empty for a port not on USB.
    static QString idsOf(const PortInfo &port);

private:
    std::optional<quint16> m_vendorId;
    std::optional<quint16> m_productId;
    QString m_serialText;
};
