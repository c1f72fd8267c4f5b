#include "core/serial/UsbMatch.h"

UsbMatch UsbMatch::ids(quint16 vendorId, quint16 productId)
{
    UsbMatch match;
    match.m_vendorId = vendorId;
    match.m_productId = productId;
    return match;
}

UsbMatch UsbMatch::serialNumber(const QString &serialNumber)
{
    UsbMatch match;
    match.m_serialNumber = serialNumber;
    return match;
}

bool UsbMatch::matches(const PortInfo &port) const
{
    if (!port.isUsb())
        return false;
    if (m_vendorId)
        return port.vendorId == m_vendorId && port.productId == m_productId;
    return !m_serialNumber.isEmpty() && port.serialNumber.compare(m_serialNumber, Qt::CaseInsensitive) == 0;
}

QString UsbMatch::text() const
{
    if (!m_vendorId)
        return m_serialNumber;
    return QStringLiteral("VID_%1&PID_%2")
        .arg(*m_vendorId, 4, 16, QLatin1Char('0'))
        .arg(*m_productId, 4, 16, QLatin1Char('0'))
        .toUpper();
}
