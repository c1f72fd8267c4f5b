/*
 * Defines the interface's virtual destructor out of line.
 */
#include "core/serial/PortChangeStamp.h"

PortChangeStamp::~PortChangeStamp() = default;
