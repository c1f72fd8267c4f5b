/*
 * Defines the interface's virtual destructor out of line.
 */
#include "core/serial/PortOpener.h"

PortOpener::~PortOpener() = default;
