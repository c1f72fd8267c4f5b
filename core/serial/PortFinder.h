#pragma once

#include <QList>
#include <QString>

class PortSource;
class UsbMatch;
struct PortInfo;

// Finds the port of a USB device among the host's serial ports.
class PortFinder
{
public:
    explicit PortFinder(PortSource &source);

    // The name of the first port, in the host's order, whose device the
    // match names; empty when none does. Asks the host anew each time.
    QString find(const UsbMatch &match) const;
    // Every port on USB, in the host's order.
    QList<PortInfo> usbPorts() const;

private:
    PortSource &m_source;
};
