/*
 * Returns the name of the first listed port the match accepts, or an empty string, and asks the
 * source on every call.
 */
#include "core/serial/PortFinder.h"

#include "core/serial/PortSource.h"
#include "core/serial/UsbMatch.h"

PortFinder::PortFinder(PortSource &source)
    : m_source(source)
{
}

QString PortFinder::find(const UsbMatch &match) const
{
    for (const PortInfo &port : m_source.ports()) {
        if (match.matches(port))
            return port.portName;
    }
    return {};
}
