/*
 * Opens a port through QtSerialPort, after ComPortName turns the given name into the system's name
 * for it.
 */
#include "serial/QtPortOpener.h"

#include "serial/ComPortName.h"
#include "serial/QtSerialPort.h"

std::unique_ptr<SerialPort> QtPortOpener::open(const QString &portName, QString *errorText)
{
    return QtSerialPort::open(ComPortName::systemName(portName), errorText);
}
