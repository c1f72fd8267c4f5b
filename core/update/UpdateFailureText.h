#pragma once

#include "core/update/UpdateFailure.h"

#include <QCoreApplication>
#include <QString>

// What is said after an update failed, in the language of the catalogues
// installed: where the transfer stopped, what became of the device, and what
// to do next in the window. Each follows the failed step's own text.
class UpdateFailureText
{
    Q_DECLARE_TR_FUNCTIONS(UpdateFailureText)

public:
    // "The update failed at record 91 of 401. The device had accepted up to record 90."
    static QString place(const TransferPlace &place);
    // "The device stopped answering."
    static QString cause(UpdateFailure::Cause cause);
    // What the user does next in the window.
    static QString nextStep(const UpdateFailure &failure);
    // The failure box: the step's text, the place, the cause and the next step.
    static QString box(const UpdateFailure &failure);
};
