#include "app/DeviceKinds.h"
#include "sim/AdaptorDeviceModel.h"
#include "sim/AdaptorEcho.h"
#include "sim/PtyDevice.h"
#include "sim/ScriptedModel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {
volatile bool g_stop = false;

void requestStop(int)
{
    g_stop = true;
}

// "D5=26" or "D7=01020A0704@30": answer command D7 with those bytes after 30 ms.
bool addAnswer(ScriptedModel &model, const QString &spec)
{
    const QStringList sides = spec.split(QLatin1Char('='));
    if (sides.size() != 2)
        return false;
    bool ok = false;
    const uint command = sides[0].toUInt(&ok, 16);
    if (!ok || command > 0xFF)
        return false;
    const QStringList replyAndDelay = sides[1].split(QLatin1Char('@'));
    const QByteArray reply = QByteArray::fromHex(replyAndDelay[0].toLatin1());
    if (reply.size() * 2 != replyAndDelay[0].size())
        return false;
    quint32 delay = 0;
    if (replyAndDelay.size() > 1) {
        delay = replyAndDelay[1].toUInt(&ok);
        if (!ok)
            return false;
    }
    model.answer(quint8(command), reply, delay);
    return true;
}

struct KindOptions {
    bool silent = false;
    int wrongReplies = 0;
    bool shortVersion = false;
};

// The probe answers of the program card and the expansion unit.
std::unique_ptr<DeviceModel> directDevice(int kind, const KindOptions &options)
{
    auto device = std::make_unique<ScriptedModel>();
    if (options.silent)
        return device;
    if (kind == 2) {
        device->answer(0x42, QByteArray(1, options.wrongReplies > 0 ? '\x02' : '\x01'));
        return device;
    }
    device->answer(0xD5, QByteArray(1, options.wrongReplies > 0 ? '\x27' : '\x26'));
    const QByteArray version = QByteArray::fromHex("01000207070000");
    device->answer(0xD7, options.shortVersion ? version.left(6) : version);
    return device;
}

std::unique_ptr<DeviceModel> deviceOfKind(int kind, const KindOptions &options)
{
    if (kind == 2 || kind == 5)
        return directDevice(kind, options);
    auto device = std::make_unique<AdaptorDeviceModel>(kind);
    device->setSilent(options.silent);
    device->setWrongReplies(options.wrongReplies);
    device->setShortVersion(options.shortVersion);
    return std::make_unique<AdaptorEcho>(std::move(device));
}

bool makeLink(const QString &link, const QString &target)
{
    QFile::remove(link);
    return QFile::link(target, link);
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetra-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a device on a pseudo-terminal, so that lumetra and lumetra-cli can be tried without hardware.\n"
        "Prints the terminal's path to open, then serves until interrupted."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption echo(QStringLiteral("echo"), QStringLiteral("Echo every byte, as the maker's USB adaptor does."));
    const QCommandLineOption answer(QStringLiteral("answer"),
                                    QStringLiteral("Answer a command byte: CMD=REPLY[@DELAY_MS], in hexadecimal (repeatable)."),
                                    QStringLiteral("spec"));
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Also make a symbolic link PATH to the terminal."),
                                  QStringLiteral("path"));
    const QCommandLineOption pace(QStringLiteral("baud-pace"),
                                  QStringLiteral("Deliver bytes no faster than the port's baud rate (8N2)."));
    const QCommandLineOption kindOption(QStringLiteral("kind"),
                                        QStringLiteral("Play a device of this kind: 1 to 5, program-card or expansion."),
                                        QStringLiteral("kind"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("The device answers nothing."));
    const QCommandLineOption wrong(QStringLiteral("wrong-replies"),
                                   QStringLiteral("Answer the first N probes wrongly."), QStringLiteral("n"));
    const QCommandLineOption shortVersion(QStringLiteral("short-version"),
                                          QStringLiteral("Send one byte too few of the version."));
    parser.addOptions({echo, answer, link, pace, kindOption, silent, wrong, shortVersion});
    parser.process(app);

    std::unique_ptr<DeviceModel> model;
    if (parser.isSet(kindOption)) {
        const int kind = DeviceKinds::fromName(parser.value(kindOption));
        if (!kind) {
            std::fprintf(stderr, "lumetra-sim: unknown kind '%s'\n", qPrintable(parser.value(kindOption)));
            return 2;
        }
        KindOptions options;
        options.silent = parser.isSet(silent);
        options.wrongReplies = parser.value(wrong).toInt();
        options.shortVersion = parser.isSet(shortVersion);
        model = deviceOfKind(kind, options);
    }
    auto scripted = std::make_unique<ScriptedModel>();
    for (const QString &spec : parser.values(answer)) {
        if (!addAnswer(*scripted, spec)) {
            std::fprintf(stderr, "lumetra-sim: bad --answer '%s' (expected CMD=REPLY[@DELAY_MS])\n", qPrintable(spec));
            return 2;
        }
    }
    if (!model)
        model = std::move(scripted);
    if (parser.isSet(echo))
        model = std::make_unique<AdaptorEcho>(std::move(model));

    PtyDevice device(*model);
    device.setBaudPacing(parser.isSet(pace));
    QString error;
    if (!device.create(&error)) {
        std::fprintf(stderr, "lumetra-sim: cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    const QString linkPath = parser.value(link);
    if (!linkPath.isEmpty() && !makeLink(linkPath, device.path())) {
        std::fprintf(stderr, "lumetra-sim: cannot make the link %s\n", qPrintable(linkPath));
        return 1;
    }
    std::printf("%s\n", qPrintable(device.path()));
    std::fflush(stdout);

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    device.run(g_stop);
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return 0;
}
