#include "core/update/UpdateHost.h"

UpdateHost::~UpdateHost() = default;

void UpdateHost::showFailure(const QString &text, const TransferPlace &)
{
    showMessage(text, Icon::None);
}
