// Transfer time of an update through lumetra-cli against lumetra-sim
// --baud-pace --reply-delay MS (10 unless given), divided by the least time
// the protocol allows: the wire time at the kind's baud rate with 8N2
// framing, the waits the procedure makes whatever the device does (the
// success ending's 1000 and 2000 ms; for kinds 4 and 5 the 100 ms of quiet
// after the first three 0xD6, unless the device is slower than that), and the
// device's reply delay once for every answer awaited in turn. The pauses a procedure makes after each write pass
// while the written bytes are still on the line, so they add nothing; the
// planner's own bound, which adds them, is shown beside. It exits 1 when a
// transfer fails or takes more than the goal (1.02 unless given) times its
// least time, so that it can gate a change.
//   bench_transfer [--reply-delay MS] [--goal RATIO] [card|expansion|kind1|kind3|kind4]...   (default: all)
#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/expansion/ExpansionDevice.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/update/UpdatePlan.h"
#include "core/update/UpdateSteps.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
// 64 KiB of program-card records of 128 data bytes. A paced record must be
// acknowledged within the card's 110 ms window, which at 19200 baud holds
// about 190 bytes; the card itself is a USB device and is never paced.
QByteArray programCardFile()
{
    QByteArray file;
    for (int r = 0; file.size() < 64 * 1024; ++r) {
        QByteArray data(128, '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(r * 13 + i);
        file.append(char(data.size())).append('\0').append(data);
    }
    return file.left(64 * 1024);
}

// About 100 KB of Intel HEX text: 16 data bytes a line, with checksums.
QByteArray hexRecordFile()
{
    QByteArray text;
    for (int address = 0; text.size() < 100 * 1000; address += 16) {
        QByteArray record;
        record.append(char(16)).append(char(address >> 8)).append(char(address)).append('\0');
        for (int i = 0; i < 16; ++i)
            record.append(char(address + i * 7));
        quint8 sum = 0;
        for (char c : record)
            sum += quint8(c);
        record.append(char(quint8(-sum)));
        text += ':' + record.toHex().toUpper() + '\n';
    }
    return text + ":00000001FF\n";
}

// A hex image of size bytes in blocks of blockData data bytes.
QByteArray hexImageFile(int size, int blockData)
{
    QByteArray image;
    for (int block = 0; image.size() < size; ++block) {
        const int length = std::min(blockData, size - int(image.size()) - 2);
        image.append(char(length >> 8)).append(char(length));
        for (int i = 0; i < length; ++i)
            image.append(char(block * 5 + i));
    }
    return image.toHex().toUpper();
}

// 16 KiB in blocks of 248 data bytes, the longest the adaptor's echo takes,
// for kind 1 at 19200 baud.
QByteArray kind1ImageFile()
{
    return hexImageFile(16 * 1024, 248);
}

// 4 KiB in blocks of 126 data bytes, for kind 3 at 1200 baud.
QByteArray kind3ImageFile()
{
    return hexImageFile(4096, 126);
}

struct Case {
    const char *name;
    const char *kind;  // as lumetra-cli and lumetra-sim name it
    QByteArray (*file)();
};

double measureTransferMs(const Case &c, const QString &path, quint32 replyDelayMs)
{
    QProcess sim;
    sim.start(QStringLiteral(LUMETRA_SIM), {QStringLiteral("--kind"), QLatin1String(c.kind), QStringLiteral("--baud-pace"),
                                            QStringLiteral("--reply-delay"), QString::number(replyDelayMs)});
    sim.waitForReadyRead(5000);
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();

    QProcess cli;
    cli.start(QStringLiteral(LUMETRA_CLI), {QStringLiteral("update"), QStringLiteral("--kind"), QLatin1String(c.kind),
                                             QStringLiteral("--port"), port, QStringLiteral("--yes"),
                                             QStringLiteral("--trace"), path});
    cli.waitForFinished(600000);
    sim.terminate();
    sim.waitForFinished();
    if (cli.exitCode() != 0)
        return -1;

    const QString trace = QString::fromLocal8Bit(cli.readAllStandardError());
    static const QRegularExpression mark(QStringLiteral("^\\s*(\\d+) ms -- update (starts|ends)$"),
                                         QRegularExpression::MultilineOption);
    double start = -1;
    double end = -1;
    for (auto it = mark.globalMatch(trace); it.hasNext();) {
        const auto m = it.next();
        (m.captured(2) == QLatin1String("starts") ? start : end) = m.captured(1).toDouble();
    }
    return start >= 0 && end >= 0 ? end - start : -1;
}

// The procedures of kind 4's and the expansion unit's protocols wait for
// quiet after the first three 0xD6.
bool waitsForQuiet(const DeviceKind &kind)
{
    return dynamic_cast<const Kind4Device *>(&kind) || dynamic_cast<const ExpansionDevice *>(&kind);
}

// A device slower than that quiet answers the first three 0xD6 after it, and
// the first of those answers is taken for the fourth 0xD6's: the quiet then
// passes while an answer is awaited anyway, and one answer fewer is awaited
// in turn.
bool quietPassesUnseen(const DeviceKind &kind, quint32 replyDelayMs)
{
    return waitsForQuiet(kind) && replyDelayMs >= UpdateSteps::kDrainQuietMs;
}

// The waits the procedure makes whatever the device does and that no byte on
// the line overlaps.
double unavoidableWaitsMs(const DeviceKind &kind, quint32 replyDelayMs)
{
    const bool quietWaited = waitsForQuiet(kind) && !quietPassesUnseen(kind, replyDelayMs);
    return UpdateSteps::kEndingPausesMs + (quietWaited ? UpdateSteps::kDrainQuietMs : 0);
}

qint64 answersAwaitedInTurn(const DeviceKind &kind, quint32 replyDelayMs, const UpdatePlan &plan)
{
    return plan.exchanges - (quietPassesUnseen(kind, replyDelayMs) ? 1 : 0);
}

// The value after option in arguments, which loses both; fallback without it.
QString takeOption(QStringList &arguments, const QString &option, const QString &fallback)
{
    const int at = arguments.indexOf(option);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Case cases[] = {
        {"card", "program-card", programCardFile},
        {"expansion", "expansion", hexRecordFile},
        {"kind1", "vex1", kind1ImageFile},
        {"kind3", "soltrax", kind3ImageFile},
        {"kind4", "mirda", hexRecordFile},
    };
    QStringList wanted = app.arguments().mid(1);
    const quint32 replyDelayMs = takeOption(wanted, QStringLiteral("--reply-delay"), QStringLiteral("10")).toUInt();
    const double goal = takeOption(wanted, QStringLiteral("--goal"), QStringLiteral("1.02")).toDouble();
    std::printf("device reply delay %u ms, goal at most %.4f\n", replyDelayMs, goal);
    QTemporaryDir dir;
    bool met = true;
    for (const Case &c : cases) {
        if (!wanted.isEmpty() && !wanted.contains(QLatin1String(c.name)))
            continue;
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(c.file());
        file.close();
        const DeviceKind &kind = *DeviceKindRegistry::fromName(QLatin1String(c.kind));
        const UpdatePlan plan = kind.planTransfer(kind.prepareTransfer(path));
        const double measured = measureTransferMs(c, path, replyDelayMs);
        if (measured < 0) {
            std::printf("%-10s transfer failed\n", c.name);
            met = false;
            continue;
        }
        const double waits = unavoidableWaitsMs(kind, replyDelayMs);
        const qint64 awaited = answersAwaitedInTurn(kind, replyDelayMs, plan);
        const double answers = double(awaited) * replyDelayMs;
        const double least = plan.wireMs() + waits + answers;
        const double ratio = measured / least;
        met = met && ratio <= goal;
        std::printf("%-10s %6lld bytes in %4d units: %8.0f ms measured, %8.0f ms least (wire %.0f + waits %.0f + "
                    "%lld answers x %u ms): ratio %.4f%s; planner's bound %.0f ms: ratio %.4f\n",
                    c.name, static_cast<long long>(file.size()), int(plan.units.count()), measured, least,
                    plan.wireMs(), waits, static_cast<long long>(awaited), replyDelayMs, ratio,
                    ratio <= goal ? "" : " OVER THE GOAL", plan.leastMs(replyDelayMs),
                    measured / plan.leastMs(replyDelayMs));
        std::fflush(stdout);
    }
    return met ? 0 : 1;
}
