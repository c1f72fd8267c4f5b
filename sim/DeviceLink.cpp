/*
 * Defines DeviceLink's virtual destructor, defaulted, out of line here.
 */
#include "sim/DeviceLink.h"

DeviceLink::~DeviceLink() = default;
