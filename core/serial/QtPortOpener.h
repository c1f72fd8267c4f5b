#pragma once

#include "core/serial/PortOpener.h"

// Opens real ports with QtSerialPort.
class QtPortOpener : public PortOpener
{
public:
    std::unique_ptr<SerialPort> open(const QString &portName, QString *errorText) override;
};
