/*
 * Gives UsbDeviceSource its defaulted destructor, defined out of line here.
 */
#include "serial/UsbDeviceSource.h"

UsbDeviceSource::~UsbDeviceSource() = default;
