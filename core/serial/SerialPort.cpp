/*
 * Default behaviour: a port ignores the clock and never reports itself lost.
 */
#include "core/serial/SerialPort.h"

SerialPort::~SerialPort() = default;

void SerialPort::setClock(const Clock &)
{
}

bool SerialPort::isLost() const
{
    return false;
}
