#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// What one run of lumetra-cli gave: its exit status (-1 when it did not
// finish or crashed) and all it wrote on each stream.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// lumetra-cli run to its end with the given arguments, as a user runs it from
// a terminal, with nothing typed in.
class CliProcess
{
public:
    // Who runs it: the test's own user, or the unprivileged "nobody", for a
    // test run by an administrator whom no folder refuses.
    enum class User { Tester, Nobody };
    // The user and group id of "nobody".
    static constexpr unsigned kNobody = 65534;

    // No file may grow past maxFileBytes, as on a disk that is full; the
    // signal that would end the process is ignored, so that its writes fail.
    static constexpr qint64 kNoLimit = -1;

    // Standard output goes to outputFile where one is named (/dev/full, a
    // file under the size limit), else to the run's result.
    explicit CliProcess(const QStringList &arguments, User user = User::Tester, qint64 maxFileBytes = kNoLimit,
                        const QString &outputFile = QString());

    CliRun result();

    QProcess process;
    bool finished = false;
};

CliRun runCli(const QStringList &arguments, CliProcess::User user = CliProcess::User::Tester,
              qint64 maxFileBytes = CliProcess::kNoLimit);
// A run whose standard output is outputFile, as "> FILE" makes it.
CliRun runCliInto(const QStringList &arguments, const QString &outputFile,
                  qint64 maxFileBytes = CliProcess::kNoLimit);
