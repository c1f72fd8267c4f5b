/*
 * Holds the host's destructor and its default failure box, which passes the step's text to
 * showMessage without an icon.
 */
#include "core/update/UpdateHost.h"

UpdateHost::~UpdateHost() = default;

void UpdateHost::showFailure(const UpdateFailure &failure)
{
    showMessage(failure.m_text, Icon::None);
}
