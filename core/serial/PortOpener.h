#pragma once

#include "core/serial/SerialPort.h"

#include <QString>

#include <memory>

// Opens a port by name, exclusively, for reading and writing.
class PortOpener
{
public:
    virtual ~PortOpener();
    // Null on failure, with the host's reason in errorText.
    virtual std::unique_ptr<SerialPort> open(const QString &portName, QString *errorText) = 0;
};
