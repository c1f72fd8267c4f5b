#include "update/UpdateProcedure.h"

UpdateProcedure::~UpdateProcedure() = default;
