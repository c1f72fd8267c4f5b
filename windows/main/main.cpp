#include "windows/main/Application.h"
#include "core/app/StartCommandLine.h"
#include "LumetraVersion.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {
// The command line is read, and help, the version or a usage error answered,
// before the window system is opened: without a display that would abort.
std::optional<StartOptions> readCommandLine(int &argc, char **argv, int &exitCode)
{
    const QCoreApplication console(argc, argv);
    const StartCommandLine commandLine(QCoreApplication::arguments());
    if (commandLine.startsWindows())
        return commandLine.options();
    std::fputs(qPrintable(commandLine.answer()), commandLine.answerIsError() ? stderr : stdout);
    exitCode = commandLine.exitCode();
    return std::nullopt;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("lumetra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));
    int exitCode = 0;
    const std::optional<StartOptions> options = readCommandLine(argc, argv, exitCode);
    if (!options)
        return exitCode;

    Application app(argc, argv);
    app.setStartOptions(*options);
    return app.run();
}
