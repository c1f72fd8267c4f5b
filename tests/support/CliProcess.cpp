#include "support/CliProcess.h"

#ifdef Q_OS_UNIX
#include <grp.h>
#include <unistd.h>
#endif

namespace {
constexpr int kTimeoutMs = 60000;
}

CliProcess::CliProcess(const QStringList &arguments, User user)
{
#ifdef Q_OS_UNIX
    if (user == User::Nobody) {
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(127);
        });
    }
#else
    Q_UNUSED(user);
#endif
    process.start(QStringLiteral(LUMETRA_CLI), arguments);
    process.closeWriteChannel();
    finished = process.waitForFinished(kTimeoutMs);
}

CliRun CliProcess::result()
{
    CliRun run;
    if (finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

CliRun runCli(const QStringList &arguments, CliProcess::User user)
{
    return CliProcess(arguments, user).result();
}
