#include "core/serial/SerialPort.h"

SerialPort::~SerialPort() = default;
