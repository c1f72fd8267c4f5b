/*
 * Entry point of the command-line tool. It takes the first argument as a command name and runs the
 * matching command with the rest, passing its exit code through CliOutput::finish. With no
 * arguments, or an unknown command, it prints the usage to stderr and exits 2. --help and
 * --version print to stdout and exit 0.
 */
#include "cli/CliApplication.h"
#include "cli/CliCommand.h"
#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/PortsCommand.h"
#include "cli/ProbeCommand.h"
#include "cli/ParamsCommand.h"
#include "cli/UpdateCliCommand.h"
#include "cli/LogCommand.h"
#include "LumetraVersion.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
// The order here is the order the usage text lists the commands in.
std::vector<std::unique_ptr<CliCommand>> allCommands()
{
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<ProbeCommand>());
    commands.push_back(std::make_unique<UpdateCliCommand>());
    commands.push_back(std::make_unique<PortsCommand>());
    commands.push_back(std::make_unique<ParamsCommand>());
    commands.push_back(std::make_unique<LogCommand>());
    return commands;
}

QByteArray usage(const std::vector<std::unique_ptr<CliCommand>> &commands)
{
    QString text = QStringLiteral("Usage: lumetra-cli COMMAND [OPTIONS] [ARGUMENTS]\n\nCommands:\n");
    for (const auto &command : commands)
        text += QString::asprintf("  %-8s %s\n", qPrintable(command->name()), qPrintable(command->summary()));
    text += QStringLiteral("\n'lumetra-cli COMMAND --help' tells more about a command.\n");
    return text.toLocal8Bit();
}
}

int main(int argc, char *argv[])
{
    // The application object is held for the whole of main, so it outlives every command run
    // below.
    const std::unique_ptr<QCoreApplication> app = CliApplication::create(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetra-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));

    const auto commands = allCommands();
    // The program name is dropped; each command parses only what follows its own name.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fputs(usage(commands).constData(), stderr);
        return int(ExitCode::UsageError);
    }
    const QString first = arguments.takeFirst();
    // These are recognised only as the first argument; after a command name, "--help" goes to that
    // command.
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        CliOutput::write(usage(commands));
        return int(CliOutput::finish(ExitCode::Success));
    }
    if (first == QLatin1String("--version")) {
        CliOutput::print("lumetra-cli %s\n", LUMETRA_VERSION);
        return int(CliOutput::finish(ExitCode::Success));
    }
    for (const auto &command : commands) {
        // The name match is exact and case-sensitive; the first command with the name runs.
        if (command->name() == first)
            return int(CliOutput::finish(command->run(arguments)));
    }
    std::fprintf(stderr, "lumetra-cli: unknown command '%s'\n\n", qPrintable(first));
    std::fputs(usage(commands).constData(), stderr);
    return int(ExitCode::UsageError);
}
