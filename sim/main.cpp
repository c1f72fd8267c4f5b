#include "cli/CliOutput.h"
#include "sim/PtyDevice.h"
#include "sim/RecordReplies.h"
#include "sim/SimOptions.h"
#include "LumetraVersion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace {
volatile bool g_stop = false;

void requestStop(int)
{
    g_stop = true;
}

// One received record per line, in hexadecimal, in the order the device took them.
bool writeRecordLog(const QString &path, const RecordReplies &records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray &record : records.accepted()) {
        const QByteArray line = record.toHex().toUpper() + '\n';
        if (file.write(line) != line.size())
            return false;
    }
    return file.flush();
}

// Replaces an old link of an earlier run, but never a file of the user's.
bool makeLink(const QString &link, const QString &target)
{
    if (QFileInfo(link).isSymLink())
        QFile::remove(link);
    return QFile::link(target, link);
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetra-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));

    SimOptions options;
    ExitCode exitCode = ExitCode::Success;
    if (!options.parse(QCoreApplication::arguments().mid(1), exitCode))
        return int(CliOutput::finish(exitCode));
    const SimDevice device = options.takeDevice();
    PtyDevice pty(*device.model);
    pty.setBaudPacing(options.paced());
    QString error;
    if (!pty.create(&error)) {
        std::fprintf(stderr, "lumetra-sim: cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return int(ExitCode::Failure);
    }
    const QString linkPath = options.linkPath();
    if (!linkPath.isEmpty() && !makeLink(linkPath, pty.path())) {
        std::fprintf(stderr, "lumetra-sim: cannot make the link %s (a file that is no link is never replaced)\n",
                     qPrintable(linkPath));
        return int(ExitCode::Failure);
    }
    std::printf("%s\n", qPrintable(pty.path()));
    std::fflush(stdout);

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    pty.run(g_stop);
    const QString logPath = options.recordLogPath();
    if (!logPath.isEmpty() && device.units && !writeRecordLog(logPath, *device.units))
        std::fprintf(stderr, "lumetra-sim: cannot write %s\n", qPrintable(logPath));
    if (!linkPath.isEmpty() && QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    return int(ExitCode::Success);
}
