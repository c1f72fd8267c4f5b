/*
 * Runs the probe command: it parses the device kind and port, connects to the device with a time
 * limit and prints what came back. Firmware version and "connected" go to stdout through
 * CliOutput. Connection messages and failures go to stderr. Exit 0 means the device answered and,
 * for kinds that read one, its version was read; 1 means it failed to answer or its version was
 * empty.
 */
#include "cli/ProbeCommand.h"

#include "core/devices/DeviceKind.h"
#include "cli/CliArguments.h"
#include "cli/CliConnection.h"
#include "cli/CliOutput.h"

#include <cstdio>

namespace {
// The help text in run() promises "3 s", so changing this limit means changing that text too.
constexpr quint64 kProbeLimitMs = 3000;
}

QString ProbeCommand::name() const
{
    return QStringLiteral("probe");
}

QString ProbeCommand::summary() const
{
    return QStringLiteral("Find a device, probe it and print its firmware version.");
}

ExitCode ProbeCommand::run(const QStringList &arguments)
{
    CliArguments args(name(), QStringLiteral("Opens the device's port and probes it as the window does, for at most "
                                             "3 s. Prints the firmware version, or 'connected' for the program card, "
                                             "which has none. Exit 0; 1 when nothing answers, or when the device "
                                             "answers but its version cannot be read."));
    ExitCode exitCode = ExitCode::Success;
    // On a null kind, exitCode already holds what parseKind decided, and it is returned unchanged.
    const DeviceKind *kind = args.parseKind(arguments, exitCode);
    if (!kind)
        return exitCode;

    CliConnection connection(*kind, args.port(), args.trace());
    const bool answered = connection.connect(kProbeLimitMs);
    // The connection's messages are printed before the answer is checked, so they reach stderr
    // whether the probe succeeded or failed.
    for (const QString &message : connection.messages())
        std::fprintf(stderr, "lumetra-cli probe: %s\n", qPrintable(message));
    if (!answered) {
        std::fprintf(stderr, "lumetra-cli probe: %s\n", qPrintable(connection.failure()));
        return ExitCode::Failure;
    }
    // A kind that reads no version succeeds on the answer alone, and version() is never looked at.
    if (!kind->readsVersion()) {
        CliOutput::print("connected\n");
        return ExitCode::Success;
    }
    // An answer with an empty version still counts as a failure, exit 1, so a script never sees an
    // empty line on success.
    if (connection.version().isEmpty()) {
        std::fprintf(stderr, "lumetra-cli probe: the device answered its probe, but its firmware version could not "
                             "be read\n");
        return ExitCode::Failure;
    }
    CliOutput::print("%s\n", qPrintable(connection.version()));
    return ExitCode::Success;
}
