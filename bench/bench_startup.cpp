// Start-up of the main window: the time from starting a fresh process to its
// first painted main window, the CPU time the process spent until then, and
// its peak memory, over several runs in each language. A bare Qt window of
// the same size is measured alongside, to show how much of the time the
// toolkit itself takes on this machine; each language's medians are given as
// a ratio to the bare window's. The runs take turns (Japanese, English, bare,
// and again), so that a machine busy with other work weighs on all three alike.
//
//   bench_startup [RUNS]
//
// Runs under the platform the environment names (DISPLAY for X11, or
// QT_QPA_PLATFORM=offscreen). Linux only: the language is chosen through
// XDG_CONFIG_HOME and memory is read from /proc.
#include "windows/main/Application.h"
#include "windows/main/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {
const char kChildSwitch[] = "--child";
const char kBareChildSwitch[] = "--bare-child";

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Reports the first paint of a top-level window, then closes it.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->isWindow() && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, window, [window] {
                std::printf("cpu %.1f\npainted\n", cpuMs());
                std::fflush(stdout);
                window->close();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int runChild(int argc, char *argv[])
{
    Application app(argc, argv);
    FirstPaint probe;
    app.installEventFilter(&probe);
    app.run();
    std::printf("peak %ld\n", peakMemoryKiB());
    return 0;
}

int runBareChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaint probe;
    app.installEventFilter(&probe);
    QWidget window;
    window.setFixedSize(608, 567);
    auto *text = new QLabel(QStringLiteral("Lumetra"), &window);
    text->move(100, 460);
    window.show();
    app.exec();
    std::printf("peak %ld\n", peakMemoryKiB());
    return 0;
}

struct Run
{
    double ms = -1;
    double cpuMs = -1;
    long peakKiB = -1;
};

Run runOnce(const QString &program, const char *childSwitch, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Run run;
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QString::fromLatin1(childSwitch)});
    QByteArray output;
    while (!output.contains("painted\n") && child.waitForReadyRead(10000))
        output += child.readAllStandardOutput();
    if (output.contains("painted\n"))
        run.ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    output += child.readAllStandardOutput();
    const int cpuAt = output.indexOf("cpu ");
    if (cpuAt >= 0)
        run.cpuMs = output.mid(cpuAt + 4).split('\n').value(0).toDouble();
    const int at = output.indexOf("peak ");
    if (at >= 0)
        run.peakKiB = output.mid(at + 5).split('\n').value(0).toLong();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One kind of process measured: a language of the main window, or the bare window.
struct Subject
{
    Subject(const char *name, const char *childSwitch, const QProcessEnvironment &environment)
        : name(name)
        , childSwitch(childSwitch)
        , environment(environment)
    {
    }

    const char *name;
    const char *childSwitch;
    QProcessEnvironment environment;
    std::vector<double> times;
    std::vector<double> cpuTimes;
    long peak = 0;
};

void measureOnce(Subject &subject, const QString &program, int round)
{
    const Run run = runOnce(program, subject.childSwitch, subject.environment);
    if (run.ms < 0) {
        std::printf("%-9s run %d: no painted window\n", subject.name, round);
        return;
    }
    subject.times.push_back(run.ms);
    subject.cpuTimes.push_back(run.cpuMs);
    subject.peak = std::max(subject.peak, run.peakKiB);
    std::printf("%-9s run %d: %7.1f ms to first paint (%6.1f ms CPU), peak %6.1f MiB\n", subject.name, round, run.ms,
                run.cpuMs, run.peakKiB / 1024.0);
}

void printSummary(const Subject &subject)
{
    if (subject.times.empty())
        return;
    std::printf("%-9s median %.1f ms to first paint (min %.1f, max %.1f), median CPU %.1f ms, "
                "highest peak %.1f MiB over %zu runs\n",
                subject.name, median(subject.times), *std::min_element(subject.times.begin(), subject.times.end()),
                *std::max_element(subject.times.begin(), subject.times.end()), median(subject.cpuTimes),
                subject.peak / 1024.0, subject.times.size());
}

void printRatio(const Subject &subject, const Subject &bare)
{
    if (subject.times.empty() || bare.times.empty())
        return;
    std::printf("%-9s %.2fx the bare window's wall time, %.2fx its CPU time\n", subject.name,
                median(subject.times) / median(bare.times), median(subject.cpuTimes) / median(bare.cpuTimes));
}

int runParent(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    const QString program = QCoreApplication::applicationFilePath();

    QTemporaryDir japaneseConfig;
    QTemporaryDir englishConfig;
    QDir(englishConfig.path()).mkpath(QStringLiteral("Merendor"));
    QFile ini(englishConfig.filePath(QStringLiteral("Merendor/Lumetra.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Merendor]\nLanguage=1\n");
    ini.close();

    const QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    std::printf("platform: %s\n\n", base.contains(QStringLiteral("QT_QPA_PLATFORM"))
                                        ? qPrintable(base.value(QStringLiteral("QT_QPA_PLATFORM")))
                                        : qPrintable(QStringLiteral("default, DISPLAY=") + base.value(QStringLiteral("DISPLAY"))));
    const auto withConfig = [&base](const QString &dir) {
        QProcessEnvironment environment = base;
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir);
        return environment;
    };
    std::array<Subject, 3> subjects{Subject{"Japanese", kChildSwitch, withConfig(japaneseConfig.path())},
                                    Subject{"English", kChildSwitch, withConfig(englishConfig.path())},
                                    Subject{"bare Qt", kBareChildSwitch, base}};
    // A first start of each fills the file caches; it is not counted.
    for (const Subject &subject : subjects)
        runOnce(program, subject.childSwitch, subject.environment);
    for (int round = 1; round <= runs; ++round) {
        for (Subject &subject : subjects)
            measureOnce(subject, program, round);
    }
    std::printf("\n");
    for (const Subject &subject : subjects)
        printSummary(subject);
    std::printf("\n");
    printRatio(subjects[0], subjects[2]);
    printRatio(subjects[1], subjects[2]);
    return 0;
}
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], kChildSwitch) == 0)
        return runChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kBareChildSwitch) == 0)
        return runBareChild(argc, argv);
    return runParent(argc, argv);
}
