#include "core/serial/Clock.h"

Clock::~Clock() = default;
