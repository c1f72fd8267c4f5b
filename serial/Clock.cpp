/*
 * Gives Clock its defaulted destructor, defined out of line here.
 */
#include "serial/Clock.h"

Clock::~Clock() = default;
