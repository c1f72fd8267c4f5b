/*
 * Defines the interface's virtual destructor out of line; it has nothing to do.
 */
#include "core/update/MonitorControl.h"

MonitorControl::~MonitorControl() = default;
