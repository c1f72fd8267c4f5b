/*
 * Builds and applies a USB device filter, either a vendor and product id pair or a
 * case-insensitive text sought in the serial number, and renders ids the way the host usually
 * shows them.
 */
#include "core/serial/UsbMatch.h"

namespace {
QString hex4(quint16 value)
{
    // Four lower-case hex digits, zero-padded: 0x3 gives "0003".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

QString windowsIds(quint16 vendorId, quint16 productId)
{
    return QStringLiteral("VID_%1&PID_%2").arg(hex4(vendorId), hex4(productId)).toUpper();
}

// Windows' Device Manager shows a device's ids in its instance identifier,
// Linux's lsusb and udev as lower-case pairs.
QString hostIds(quint16 vendorId, quint16 productId)
{
#ifdef Q_OS_WIN
    return windowsIds(vendorId, productId);
#else
    return hex4(vendorId) + QLatin1Char(':') + hex4(productId);
#endif
}
}

UsbMatch UsbMatch::ids(quint16 vendorId, quint16 productId)
{
    UsbMatch match;
    match.m_vendorId = vendorId;
    match.m_productId = productId;
    return match;
}

UsbMatch UsbMatch::serialNumber(const QString &text)
{
    UsbMatch match;
    match.m_serialText = text;
    return match;
}

bool UsbMatch::matches(const PortInfo &port) const
{
    if (!port.isUsb())
        return false;
    // An id match compares both ids and ignores the serial text; with no ids, an empty text
    // matches nothing, which is why a default match rejects every port.
    if (m_vendorId)
        return port.vendorId == m_vendorId && port.productId == m_productId;
    return !m_serialText.isEmpty() && port.serialNumber.contains(m_serialText, Qt::CaseInsensitive);
}

QString UsbMatch::text() const
{
    // Ids always come out in the Windows form, whatever the host.
    return m_vendorId ? windowsIds(*m_vendorId, *m_productId) : m_serialText;
}

QString UsbMatch::description() const
{
    if (m_vendorId)
        return hostIds(*m_vendorId, *m_productId);
    return QStringLiteral("a serial number containing \"%1\"").arg(m_serialText);
}

QString UsbMatch::idsOf(const PortInfo &port)
{
    return port.isUsb() ? hostIds(*port.vendorId, *port.productId) : QString();
}
