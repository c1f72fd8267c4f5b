/*
 * Gives SerialPort its defaulted destructor, defined out of line here.
 */
#include "serial/SerialPort.h"

SerialPort::~SerialPort() = default;
