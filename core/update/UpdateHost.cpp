#include "core/update/UpdateHost.h"

UpdateHost::~UpdateHost() = default;
