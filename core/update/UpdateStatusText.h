#pragma once

#include "core/update/UpdateStatus.h"
#include "core/update/UpdateTexts.h"

#include <QString>

// The words of an update's status, in the texts of the one who shows it.
class UpdateStatusText
{
public:
    // The status line: " ", "Transferring 42%", "FINISHED", "CLOSE",
    // "SUCCESSFULL"; the program card's in the window's language,
    // "Transferring...42%".
    static QString statusLine(const UpdateStatus &status, const UpdateTexts &texts);
    // The count of bytes sent for the main window's hidden field; null when
    // the status carries none.
    static QString sentBytes(const UpdateStatus &status);
};
