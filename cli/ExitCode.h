#pragma once

// What lumetra-cli's and lumetra-sim's exit status tells a script, the same for
// every command.
enum class ExitCode {
    // The command did what it was asked.
    Success = 0,
    // It ran and did not succeed: no device answered, an update failed or was
    // cancelled, a file could not be read or written, logs differ.
    Failure = 1,
    // It did not run: wrong arguments, or an input refused before anything
    // was done (an update file that cannot be sent, a file that is no
    // parameter file).
    UsageError = 2,
};
