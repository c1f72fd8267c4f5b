// What the main window costs when it waits for a device: lumetra started
// with no device on the host and no --port, its CPU time over a span (60 s
// unless given) as a share of one core, for the whole process and for each
// of its threads, with the read and write calls it made. The first seconds
// after the start are left out.
//
//   bench_idle [SECONDS]
//
// The window runs under the platform the environment names, offscreen when
// it names none. Linux only: the figures come from /proc.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kSettleSeconds = 5;

QByteArray readProc(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ThreadTime {
    QByteArray name;
    qint64 ticks = 0;
};

// utime and stime of a /proc stat line, in clock ticks, and the name in
// its brackets.
ThreadTime timeOf(const QByteArray &stat)
{
    ThreadTime time;
    const int open = stat.indexOf('(');
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return time;
    time.name = stat.mid(open + 1, close - open - 1);
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() > 12)
        time.ticks = fields[11].toLongLong() + fields[12].toLongLong();
    return time;
}

struct Sample {
    qint64 processTicks = 0;
    QMap<QString, ThreadTime> threads;  // by thread id
    qint64 readWriteCalls = 0;
};

Sample sample(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    Sample s;
    s.processTicks = timeOf(readProc(proc + QStringLiteral("/stat"))).ticks;
    const QDir tasks(proc + QStringLiteral("/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        s.threads.insert(tid, timeOf(readProc(tasks.filePath(tid) + QStringLiteral("/stat"))));
    for (const QByteArray &line : readProc(proc + QStringLiteral("/io")).split('\n')) {
        if (line.startsWith("syscr:") || line.startsWith("syscw:"))
            s.readWriteCalls += line.mid(6).trimmed().toLongLong();
    }
    return s;
}

double percentOfCore(qint64 ticks, int seconds)
{
    return 100.0 * double(ticks) / double(::sysconf(_SC_CLK_TCK)) / seconds;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;

    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess window;
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::ForwardedChannels);
    window.start(QStringLiteral(LUMETRA_WINDOW), {});
    if (!window.waitForStarted()) {
        std::fprintf(stderr, "bench_idle: cannot start %s\n", LUMETRA_WINDOW);
        return 1;
    }
    QThread::sleep(kSettleSeconds);
    const Sample before = sample(window.processId());
    QThread::sleep(seconds);
    const Sample after = sample(window.processId());
    const bool stillRunning = window.state() == QProcess::Running;
    window.terminate();
    window.waitForFinished(10000);
    if (!stillRunning || after.processTicks == 0) {
        std::fprintf(stderr, "bench_idle: the window ended before the span did\n");
        return 1;
    }

    const qint64 ticks = after.processTicks - before.processTicks;
    std::printf("lumetra waiting for a device for %d s (platform %s)\n", seconds,
                qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("of DISPLAY"))));
    std::printf("whole process: %.2f %% of one core (%.0f ms of CPU time)\n", percentOfCore(ticks, seconds),
                1000.0 * double(ticks) / double(::sysconf(_SC_CLK_TCK)));
    for (auto it = after.threads.cbegin(); it != after.threads.cend(); ++it) {
        const qint64 used = it->ticks - before.threads.value(it.key()).ticks;
        std::printf("  thread %-16s %.2f %%\n", it->name.constData(), percentOfCore(used, seconds));
    }
    const qint64 calls = after.readWriteCalls - before.readWriteCalls;
    std::printf("read and write calls: %lld (%.1f a second)\n", static_cast<long long>(calls),
                double(calls) / seconds);
    return 0;
}
