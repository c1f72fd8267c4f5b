/*
 * Gives PortOpener its defaulted destructor, defined out of line here.
 */
#include "serial/PortOpener.h"

PortOpener::~PortOpener() = default;
