/*
 * Passes the name and errorText straight to QtSerialPort::open.
 */
#include "core/serial/QtPortOpener.h"

#include "core/serial/QtSerialPort.h"

std::unique_ptr<SerialPort> QtPortOpener::open(const QString &portName, QString *errorText)
{
    return QtSerialPort::open(portName, errorText);
}
