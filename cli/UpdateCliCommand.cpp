/*
 * Runs the update command. It parses the device options and one FILE, then reads and checks that
 * file once into a prepared transfer and a plan. With --dry-run it only prints the plan. Otherwise
 * it connects and runs the shared UpdateCommand procedure, with a CliUpdateHost for prompts,
 * progress and the summary. Exit codes are 0 for success, 1 for a failed, cancelled or unanswered
 * update, and 2 for bad arguments or a refused file.
 */
#include "cli/UpdateCliCommand.h"

#include "cli/CliArguments.h"
#include "cli/CliConnection.h"
#include "cli/CliOutput.h"
#include "cli/CliUpdateHost.h"
#include "core/app/MainTexts.h"
#include "core/devices/DeviceKind.h"
#include "core/link/UpdateCommand.h"
#include "core/serial/Clock.h"
#include "core/update/PreparedTransfer.h"
#include "core/update/UpdateContext.h"
#include "core/update/UpdatePlan.h"

#include <QFileInfo>

#include <cstdio>

namespace {
// The same connect limit as the probe command, as the help text promises ("as 'probe' does").
constexpr quint64 kConnectLimitMs = 3000;

UpdateTexts englishTexts()
{
    // The untranslated texts, so the host reports status in the same English on every system.
    const MainTexts texts = MainTexts::english();
    return UpdateTexts{texts.textFinished, texts.textSuccess, texts.textTransferring};
}

// Marks in the byte trace where the procedure begins and ends.
void traceMark(bool trace, const Clock &clock, const char *what)
{
    if (trace)
        std::fprintf(stderr, "%8llu ms -- %s\n", static_cast<unsigned long long>(clock.nowMs()), what);
}

ExitCode dryRun(const UpdatePlan &plan, UpdatePlan::Detail detail)
{
    plan.describe(detail, [](const QString &line) { CliOutput::print("%s\n", qPrintable(line)); });
    // A plan that is not ok exits 2, the same code a real run gives a refused file, and no port is
    // opened either way.
    return plan.ok ? ExitCode::Success : ExitCode::UsageError;
}

// Connects, runs the kind's update procedure with the prepared transfer and
// says how it ended.
ExitCode sendUpdate(const DeviceKind &kind, const CliArguments &args, const QString &file,
                    const PreparedTransfer &transfer, const UpdatePlan &plan, bool withoutAsking)
{
    CliConnection connection(kind, args.port(), args.trace());
    if (!connection.connect(kConnectLimitMs)) {
        std::fprintf(stderr, "lumetra-cli update: %s\n", qPrintable(connection.failure()));
        return ExitCode::Failure;
    }
    CliUpdateHost host(file, withoutAsking, englishTexts());
    // The plan is described before the procedure starts, so the user sees what will be sent before
    // any prompt or progress.
    host.describeTransfer(plan);
    // The context holds a pointer to the caller's transfer, which must stay alive while the
    // command runs; here it lives in run().
    UpdateCommand command(UpdateContext{connection.session(), host, connection, &transfer});
    traceMark(args.trace(), connection.clock(), "update starts");
    command.onUpdate(&kind);
    traceMark(args.trace(), connection.clock(), "update ends");
    host.finishProgress();
    // Success is read from the connection's monitor after the procedure returns, not from onUpdate
    // itself.
    if (connection.monitor().updateDone()) {
        host.printSummary();
        return ExitCode::Success;
    }
    // A cancellation gets its own message but exits 1, like any other failure.
    if (host.wasCancelled())
        std::fprintf(stderr, "lumetra-cli update: cancelled; nothing was sent\n");
    return ExitCode::Failure;
}
}

QString UpdateCliCommand::name() const
{
    return QStringLiteral("update");
}

QString UpdateCliCommand::summary() const
{
    return QStringLiteral("Send an update file to a device, as the window's Update button does.");
}

ExitCode UpdateCliCommand::run(const QStringList &arguments)
{
    CliArguments args(QStringLiteral("lumetra-cli ") + name(), QStringLiteral(
        "Connects to the device as 'probe' does, then sends FILE with the kind's update procedure: the same bytes, "
        "waits and texts as the window. Progress goes to stderr; a failure names where the transfer stopped and "
        "what to do next. Ctrl+C ends an update in order, as a failure.\n"
        "Exit 0 when the update succeeded; 1 when it failed (the reason on stderr), was cancelled or no device "
        "answered; 2 for bad arguments or a file refused before anything was sent."));
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("Do not ask \"Run Update!\" first."));
    const QCommandLineOption dryRunOption(QStringLiteral("dry-run"),
                                          QStringLiteral("Read and check FILE, print how many blocks or records "
                                                         "and bytes would be sent and the least time it takes; "
                                                         "touch no port."));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("With --dry-run, also list each block or record."));
    args.addDeviceOptions();
    args.parser().addOptions({yes, dryRunOption, verbose});
    args.parser().addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The update file."));
    ExitCode exitCode = ExitCode::Success;
    const DeviceKind *kind = args.parseKind(arguments, exitCode);
    if (!kind)
        return exitCode;
    // Exactly one positional argument is accepted; none or several is a usage error.
    const QStringList files = args.parser().positionalArguments();
    if (files.size() != 1) {
        std::fprintf(stderr, "lumetra-cli update: name one update file\n");
        return ExitCode::UsageError;
    }
    // --verbose only changes the dry-run listing, so using it alone is refused instead of ignored.
    if (args.parser().isSet(verbose) && !args.parser().isSet(dryRunOption)) {
        std::fprintf(stderr, "lumetra-cli update: --verbose goes with --dry-run\n");
        return ExitCode::UsageError;
    }
    // A relative name is resolved against the current directory before it is read or passed to the
    // host.
    const QString file = QFileInfo(files.constFirst()).absoluteFilePath();

    // The file is read and checked once: the dry run describes, and the
    // update sends, this one reading.
    const PreparedTransfer transfer = kind->prepareTransfer(file);
    // The plan is built even for a refused transfer, so a dry run can describe why the file would
    // not be sent.
    const UpdatePlan plan = kind->planTransfer(transfer);
    if (args.parser().isSet(dryRunOption)) {
        return dryRun(plan, args.parser().isSet(verbose) ? UpdatePlan::Detail::EachUnit
                                                         : UpdatePlan::Detail::Summary);
    }
    // The refusal is checked only on the real run; the dry run reports it through the plan
    // instead.
    if (!transfer.isReady()) {
        std::fprintf(stderr, "lumetra-cli update: %s\n", qPrintable(transfer.refusal));
        return ExitCode::UsageError;
    }

    return sendUpdate(*kind, args, file, transfer, plan, args.parser().isSet(yes));
}
