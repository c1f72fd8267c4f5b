/*
 * Defines the class's destructor out of line, as the default.
 */
#include "update/MonitorControl.h"

MonitorControl::~MonitorControl() = default;
