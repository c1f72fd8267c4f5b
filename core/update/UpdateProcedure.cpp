/*
 * Provides the defaulted virtual destructor of the base update procedure.
 */
#include "core/update/UpdateProcedure.h"

UpdateProcedure::~UpdateProcedure() = default;
