/*
 * Defines the interface's virtual destructor out of line.
 */
#include "core/serial/PortSource.h"

PortSource::~PortSource() = default;
