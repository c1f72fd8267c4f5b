// How long the user-interface thread's event loop stalls while the connection
// monitor probes a device on the link thread: an answering expansion unit and
// a silent one, 10 s each, against lumetra-sim.
#include "core/link/LinkThread.h"
#include "core/link/LinkWorker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
// Outcome of one measure run: the longest gap between heartbeat ticks, and how many connection
// reports arrived.
struct Stall {
    qint64 longestMs = 0;
    int ticksSeen = 0;
};

Stall measure(const QStringList &simArguments, int seconds)
{
    QProcess sim;
    sim.start(QStringLiteral(LUMETRA_SIM), simArguments);
    // The first line lumetra-sim prints is taken as the port to use; the wait for it lasts at most
    // 5 s.
    sim.waitForReadyRead(5000);
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();

    Stall stall;
    {
        // The scope ends the LinkThread before the simulator is terminated.
        LinkThread link;
        // Each connection report delivered to this thread is counted, which shows that the monitor
        // kept running during the span.
        QObject::connect(link.worker(), &LinkWorker::connectionChanged, [&stall](ConnectionState, ConnectionState) { ++stall.ticksSeen; });
        link.setPortOverride(path);
        link.chooseKind(5);
        link.startMonitor();

        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer beat;
        // PreciseTimer keeps the 1 ms timer from being coarsened, so a measured gap reflects the
        // event loop and not timer slack.
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            // A tick delayed by a busy event loop shows as a gap well over the 1 ms interval, and
            // the largest gap is the longest stall.
            stall.longestMs = std::max(stall.longestMs, now - last);
            last = now;
            if (now >= seconds * 1000)
                QCoreApplication::quit();
        });
        beat.start(1);
        QCoreApplication::exec();
    }
    sim.terminate();
    sim.waitForFinished();
    return stall;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const Stall answering = measure({QStringLiteral("--kind"), QStringLiteral("expansion")}, seconds);
    const Stall silent = measure({QStringLiteral("--kind"), QStringLiteral("expansion"), QStringLiteral("--silent")},
                                 seconds);
    std::printf("monitor on the link thread, %d s each (1 ms heartbeat on the user-interface thread):\n", seconds);
    std::printf("  answering expansion unit: longest stall %lld ms (%d state reports)\n",
                static_cast<long long>(answering.longestMs), answering.ticksSeen);
    std::printf("  silent expansion unit:    longest stall %lld ms (%d state reports)\n",
                static_cast<long long>(silent.longestMs), silent.ticksSeen);
    return 0;
}
