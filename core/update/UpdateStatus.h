#pragma once

#include <QtGlobal>

// Where a running update is, for the status line: the stage and, while the
// file goes out, how much of it has been accepted. Whoever shows it words it
// (UpdateStatusText).
struct UpdateStatus {
    enum class Stage {
        Starting,      // the line is cleared before anything is sent
        Transferring,  // sent of total accepted
        Finished,      // the last unit was accepted
        Closing,       // the port is cleared and the device closed
        Succeeded,
    };
    // The adaptor's devices and the expansion unit speak in fixed English
    // words; the program card speaks the window's language and also counts
    // the bytes it has sent.
    enum class Wording { Fixed, WindowLanguage };

    Stage stage = Stage::Starting;
    Wording wording = Wording::Fixed;
    qint64 sent = 0;
    qint64 total = 0;

    // Percent of the total accepted, truncated; 0 while there is nothing to send.
    int percent() const { return total > 0 ? int(sent * 100 / total) : 0; }
};
