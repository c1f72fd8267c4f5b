#include "core/update/UpdateHost.h"

UpdateHost::~UpdateHost() = default;

void UpdateHost::showFailure(const UpdateFailure &failure)
{
    showMessage(failure.text, Icon::None);
}
