/*
 * Holds the out-of-line virtual destructor of the abstract device list.
 */
#include "core/serial/UsbDeviceSource.h"

UsbDeviceSource::~UsbDeviceSource() = default;
