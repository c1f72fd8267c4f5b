#pragma once

#include "core/serial/PortInfo.h"

#include <QList>

// The host's list of serial ports, in its own order.
class PortSource
{
public:
    virtual ~PortSource();
    virtual QList<PortInfo> ports() = 0;
};
