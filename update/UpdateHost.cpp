/*
 * Defines the class's destructor out of line, as the default.
 */
#include "update/UpdateHost.h"

UpdateHost::~UpdateHost() = default;
