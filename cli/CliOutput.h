#pragma once

#include "cli/ExitCode.h"

#include <QByteArray>
#include <QString>

// Standard output of every lumetra-cli command: a full disk, /dev/full or a
// file-size limit makes a write fail, often only when the buffer is flushed
// at the end, and a command that printed half its output must not end with
// 0. Every write is checked; after the first failure nothing more is
// written, and finish() flushes, says why on stderr and makes the exit 1.
class CliOutput
{
public:
    // False once standard output has failed, by this write or an earlier one.
    static bool write(const QByteArray &bytes);
    static bool print(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

    // Flushes standard output. Gives back exitCode when every byte got out;
    // otherwise prints why on stderr and gives Failure.
    static ExitCode finish(ExitCode exitCode);

private:
    static bool fail();
};
