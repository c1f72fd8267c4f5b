#pragma once

#include <QString>

class PortSource;
class UsbMatch;

// Finds the port of a USB device among the host's serial ports.
class PortFinder
{
public:
    explicit PortFinder(PortSource &source);

    // The name of the first port, in the host's order, whose device the
    // match names; empty when none does. Asks the source each time, which
    // may answer from its last listing (CachedPortSource).
    QString find(const UsbMatch &match) const;

private:
    PortSource &m_source;
};
