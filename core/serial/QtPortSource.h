#pragma once

#include "core/serial/PortSource.h"

// The ports QSerialPortInfo finds on this host.
class QtPortSource : public PortSource
{
public:
    QList<PortInfo> ports() override;
};
