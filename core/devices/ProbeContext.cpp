/*
 * Gives the abstract probe interface its defaulted virtual destructor, defined once here.
 */
#include "core/devices/ProbeContext.h"

ProbeContext::~ProbeContext() = default;
