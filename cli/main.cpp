#include "cli/CliApplication.h"
#include "cli/CliCommand.h"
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

void printUsage(const std::vector<std::unique_ptr<CliCommand>> &commands, FILE *out)
{
    std::fprintf(out, "Usage: lumetra-cli COMMAND [OPTIONS] [ARGUMENTS]\n\nCommands:\n");
    for (const auto &command : commands)
        std::fprintf(out, "  %-8s %s\n", qPrintable(command->name()), qPrintable(command->summary()));
    std::fprintf(out, "\n'lumetra-cli COMMAND --help' tells more about a command.\n");
}
}

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = CliApplication::create(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetra-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));

    const auto commands = allCommands();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        printUsage(commands, stderr);
        return int(ExitCode::UsageError);
    }
    const QString first = arguments.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printUsage(commands, stdout);
        return int(ExitCode::Success);
    }
    if (first == QLatin1String("--version")) {
        std::printf("lumetra-cli %s\n", LUMETRA_VERSION);
        return int(ExitCode::Success);
    }
    for (const auto &command : commands) {
        if (command->name() == first)
            return int(command->run(arguments));
    }
    std::fprintf(stderr, "lumetra-cli: unknown command '%s'\n\n", qPrintable(first));
    printUsage(commands, stderr);
    return int(ExitCode::UsageError);
}
