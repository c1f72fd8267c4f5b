#pragma once

#include <QString>

// The status texts that follow the window's language; the caller fills them in.
struct UpdateTexts {
    QString textFinished;
    QString textSuccess;
    QString textTransferring;
};
