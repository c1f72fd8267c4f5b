/*
 * Runs lumetra-cli to its end as a child process and collects its exit code and output. The
 * constructor sets the output file and, on Unix, a hook run in the child before the program starts
 * that caps file size and drops to nobody. It then starts the program and waits up to a minute,
 * and result() reads what the run left.
 */
#include "support/CliProcess.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
// A run longer than this counts as unfinished, so result() leaves its exit code at -1.
constexpr int kTimeoutMs = 60000;
}

CliProcess::CliProcess(const QStringList &arguments, User user, qint64 maxFileBytes, const QString &outputFile)
{
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
#ifdef Q_OS_UNIX
    // The hook runs in the forked child, where a failure can only be reported by exiting with code
    // 127.
    process.setChildProcessModifier([user, maxFileBytes] {
        if (maxFileBytes != kNoLimit) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit changes; setrlimit fails if maxFileBytes is above the hard limit
            // that getrlimit read.
            limit.rlim_cur = rlim_t(maxFileBytes);
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(127);
        }
        // Groups and group id go before the user id, since once running as nobody the process may
        // no longer change them.
        if (user == User::Nobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(127);
    });
#else
    Q_UNUSED(user);
    Q_UNUSED(maxFileBytes);
#endif
    process.start(QStringLiteral(LUMETRA_CLI), arguments);
    // Closing standard input gives the program end-of-file at once, so nothing it reads can block.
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
#ifdef Q_OS_WIN
    // Messages are text, whose lines a Windows console ends with CR LF;
    // standard output is left as written, since it may be a file's bytes.
    run.err.replace("\r\n", "\n");
#endif
    return run;
}

CliRun runCli(const QStringList &arguments, CliProcess::User user, qint64 maxFileBytes)
{
    return CliProcess(arguments, user, maxFileBytes).result();
}

CliRun runCliInto(const QStringList &arguments, const QString &outputFile, qint64 maxFileBytes)
{
    return CliProcess(arguments, CliProcess::User::Tester, maxFileBytes, outputFile).result();
}
