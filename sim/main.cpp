/*
 * Runs the simulator on its own. It defines and checks its options with QCommandLineParser, builds
 * the model for a chosen kind or a model scripted from --answer texts, and serves it on a
 * pseudo-terminal until SIGINT or SIGTERM. The terminal's path is printed once the terminal
 * exists, and a symbolic link to it is made where one is asked for. After serving ends, the
 * accepted update records are written to the record log and the link is removed. Bad options end
 * the program with 2, and a terminal or link that cannot be made ends it with 1.
 */
#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/expansion/ExpansionDevice.h"
#include "sim/AdaptorEcho.h"
#include "sim/RecordReplies.h"
#include "sim/SimDeviceFactory.h"
#include "sim/PtyDevice.h"
#include "sim/ScriptedModel.h"
#include "LumetraVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
// Set by the signal handler and handed to the serve loop, which runs until it turns true.
volatile bool g_stop = false;

// The handler only sets the flag; all other work happens after device.run returns.
void requestStop(int)
{
    g_stop = true;
}

// "D5=26" or "D7=01020A0704@30": answer command D7 with those bytes after 30 ms.
bool addAnswer(ScriptedModel &model, const QString &answerText, quint32 defaultDelayMs)
{
    // Trace for "D5=26": the sides are "D5" and "26", the command is 0xD5, the reply is one byte,
    // and there is no '@', so the reply delay applies.
    const QStringList sides = answerText.split(QLatin1Char('='));
    if (sides.size() != 2)
        return false;
    bool ok = false;
    const uint command = sides[0].toUInt(&ok, 16);
    if (!ok || command > 0xFF)
        return false;
    const QStringList replyAndDelay = sides[1].split(QLatin1Char('@'));
    const QByteArray reply = QByteArray::fromHex(replyAndDelay[0].toLatin1());
    // An odd number of digits or a stray character makes the decoded size disagree with the text
    // length, and the answer is refused.
    if (reply.size() * 2 != replyAndDelay[0].size())
        return false;
    quint32 delay = defaultDelayMs;
    // Only the part after the first '@' is read as the delay.
    if (replyAndDelay.size() > 1) {
        delay = replyAndDelay[1].toUInt(&ok);
        if (!ok)
            return false;
    }
    model.answer(quint8(command), reply, delay);
    return true;
}

// One received record per line, in hexadecimal, in the order the device took them.
bool writeRecordLog(const QString &path, const RecordReplies &records)
{
    QFile file(path);
    // Truncate empties a log left by an earlier run before this one's records are written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray &record : records.accepted())
        file.write(record.toHex().toUpper() + '\n');
    // Only a failure to open the file is reported as false.
    return true;
}

// Replaces an old link of an earlier run, but never a file of the user's.
bool makeLink(const QString &link, const QString &target)
{
    // Only a symbolic link is removed. If the path is an ordinary file, QFile::link fails because
    // the name exists, and the file is kept.
    if (QFileInfo(link).isSymLink())
        QFile::remove(link);
    return QFile::link(target, link);
}
}

int main(int argc, char *argv[])
{
    // The application object must exist before parser.process, which reads its arguments, name and
    // version.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetra-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a device on a pseudo-terminal, so that lumetra and lumetra-cli can be\n"
        "tried without hardware.\n"
        "Prints the terminal's path to open, then serves until interrupted."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QString echoingKinds = DeviceKindRegistry::numbersText(DeviceKindRegistry::echoing(), QStringLiteral("and"));
    const QCommandLineOption echo(QStringLiteral("echo"),
                                  QStringLiteral("Echo every byte, as the maker's USB adaptor does (kinds %1 "
                                                 "include the adaptor and refuse it).")
                                      .arg(echoingKinds));
    const QCommandLineOption answer(QStringLiteral("answer"),
                                    QStringLiteral("Answer a command byte: CMD=REPLY[@DELAY_MS], in hexadecimal (repeatable)."),
                                    QStringLiteral("answer"));
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Also make a symbolic link PATH to the terminal."),
                                  QStringLiteral("path"));
    const QCommandLineOption pace(QStringLiteral("baud-pace"),
                                  QStringLiteral("Deliver bytes no faster than the port's baud rate (8N2)."));
    const QCommandLineOption kindOption(
        QStringLiteral("kind"),
        QStringLiteral("Play a device of this kind: %1.").arg(DeviceKindRegistry::choicesText()),
        QStringLiteral("kind"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("The device answers nothing."));
    const QCommandLineOption wrong(QStringLiteral("wrong-replies"),
                                   QStringLiteral("Answer the first N probes (kinds %1) or update records wrongly.")
                                       .arg(echoingKinds),
                                   QStringLiteral("n"));
    const QCommandLineOption replyDelay(QStringLiteral("reply-delay"),
                                        QStringLiteral("Answer every command and record MS milliseconds after it "
                                                       "arrived, as a real device and its USB adaptor do "
                                                       "(default 0; the adaptor's echo still comes at once)."),
                                        QStringLiteral("ms"));
    const QCommandLineOption entryDelay(QStringLiteral("entry-delay"),
                                        QStringLiteral("The expansion unit answers each 0xD6 of an update's entry MS "
                                                       "milliseconds after it arrived, its other commands after the "
                                                       "reply delay (default: the reply delay)."),
                                        QStringLiteral("ms"));
    const QCommandLineOption d6Answers(QStringLiteral("d6-answers"),
                                       QStringLiteral("The expansion unit answers 'every' 0xD6 (the default) or only "
                                                      "the 'fourth' in a row."),
                                       QStringLiteral("every|fourth"));
    const QCommandLineOption silentRecords(QStringLiteral("silent-records"),
                                           QStringLiteral("Leave N update records unanswered."),
                                           QStringLiteral("n"));
    const QCommandLineOption crcErrors(QStringLiteral("crc-errors"),
                                       QStringLiteral("Answer N update records as failing the device's check "
                                                      "(kinds 1 and 3 answer 0x12, the others 0x00)."),
                                       QStringLiteral("n"));
    const QCommandLineOption faultsAfter(QStringLiteral("faults-after"),
                                         QStringLiteral("Answer the first N update records as usual before the "
                                                        "record faults begin."),
                                         QStringLiteral("n"));
    const QCommandLineOption unplugAfter(QStringLiteral("unplug-after"),
                                         QStringLiteral("Leave the bus after N update records."), QStringLiteral("n"));
    const QCommandLineOption shortVersion(QStringLiteral("short-version"),
                                          QStringLiteral("Send one byte too few of the version."));
    const QCommandLineOption recordLog(QStringLiteral("record-log"),
                                       QStringLiteral("On exit, write every update record the device accepted to "
                                                      "FILE, one per line in hexadecimal."),
                                       QStringLiteral("file"));
    parser.addOptions({echo, answer, link, pace, kindOption, replyDelay, entryDelay, d6Answers, silent, wrong,
                       silentRecords, crcErrors, faultsAfter, unplugAfter, shortVersion, recordLog});
    // process prints help or the version and exits for those options, and exits with an error on
    // unknown options.
    parser.process(app);

    // delayOk stays true when --reply-delay is unset, so the default of 0 passes.
    bool delayOk = true;
    // toUInt refuses signs and non-digits, so "-5" or "10ms" ends the program with 2.
    const quint32 replyDelayMs = parser.isSet(replyDelay) ? parser.value(replyDelay).toUInt(&delayOk) : 0;
    if (!delayOk) {
        std::fprintf(stderr, "lumetra-sim: bad --reply-delay '%s' (milliseconds expected)\n",
                     qPrintable(parser.value(replyDelay)));
        return 2;
    }
    std::optional<quint32> entryDelayMs;
    if (parser.isSet(entryDelay)) {
        // delayOk is reused; it is still true here, since a false value above has already
        // returned.
        entryDelayMs = parser.value(entryDelay).toUInt(&delayOk);
        if (!delayOk) {
            std::fprintf(stderr, "lumetra-sim: bad --entry-delay '%s' (milliseconds expected)\n",
                         qPrintable(parser.value(entryDelay)));
            return 2;
        }
    }
    const QString d6Reading = parser.isSet(d6Answers) ? parser.value(d6Answers) : QStringLiteral("every");
    if (d6Reading != QLatin1String("every") && d6Reading != QLatin1String("fourth")) {
        std::fprintf(stderr, "lumetra-sim: bad --d6-answers '%s' (every or fourth)\n", qPrintable(d6Reading));
        return 2;
    }

    const DeviceKind *kind = nullptr;
    if (parser.isSet(kindOption)) {
        kind = DeviceKindRegistry::fromName(parser.value(kindOption));
        if (!kind) {
            std::fprintf(stderr, "lumetra-sim: unknown kind '%s'\n", qPrintable(parser.value(kindOption)));
            return 2;
        }
    }
    // Only the expansion unit has an entry whose answers are not its probe's.
    if (entryDelayMs && !dynamic_cast<const ExpansionDevice *>(kind)) {
        std::fprintf(stderr, "lumetra-sim: --entry-delay is for the expansion unit (--kind expansion) only\n");
        return 2;
    }

    std::unique_ptr<DeviceModel> model;
    RecordReplies *records = nullptr;
    if (kind) {
        // The maker's adaptor is part of these devices' models; a second echo
        // would send every byte back twice.
        if (parser.isSet(echo) && kind->echoes()) {
            std::fprintf(stderr, "lumetra-sim: kind %d already plays the maker's adaptor, which echoes every byte; "
                                 "--echo would echo each byte twice\n", kind->number());
            return 2;
        }
        SimFaults faults;
        faults.replyDelayMs = replyDelayMs;
        faults.entryDelayMs = entryDelayMs;
        faults.fourthD6Only = d6Reading == QLatin1String("fourth");
        faults.silent = parser.isSet(silent);
        // An unset count has an empty value, which toInt reads as 0, the default that adds no
        // fault.
        faults.wrongReplies = parser.value(wrong).toInt();
        faults.silentRecords = parser.value(silentRecords).toInt();
        faults.crcErrors = parser.value(crcErrors).toInt();
        faults.faultsAfter = parser.value(faultsAfter).toInt();
        // Left unset, the device never leaves the bus (-1).
        faults.unplugAfter = parser.isSet(unplugAfter) ? parser.value(unplugAfter).toInt() : -1;
        faults.shortVersion = parser.isSet(shortVersion);
        model = SimDeviceFactory::create(kind->identity(), faults, &records);
        if (!model) {
            std::fprintf(stderr, "lumetra-sim: no device model plays kind %d\n", kind->number());
            return 2;
        }
    }
    // The answers are checked even when a kind is chosen, but the scripted model is served only
    // when no kind's model was built.
    auto scripted = std::make_unique<ScriptedModel>();
    for (const QString &answerText : parser.values(answer)) {
        if (!addAnswer(*scripted, answerText, replyDelayMs)) {
            std::fprintf(stderr, "lumetra-sim: bad --answer '%s' (expected CMD=REPLY[@DELAY_MS])\n", qPrintable(answerText));
            return 2;
        }
    }
    if (!model)
        model = std::move(scripted);
    // --echo was refused above for echoing kinds, so this adds the only echo.
    if (parser.isSet(echo))
        model = std::make_unique<AdaptorEcho>(std::move(model));

    // device keeps a reference to *model. model was declared earlier, so it is destroyed after
    // device.
    PtyDevice device(*model);
    device.setBaudPacing(parser.isSet(pace));
    QString error;
    if (!device.create(&error)) {
        std::fprintf(stderr, "lumetra-sim: cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    const QString linkPath = parser.value(link);
    if (!linkPath.isEmpty() && !makeLink(linkPath, device.path())) {
        std::fprintf(stderr, "lumetra-sim: cannot make the link %s (a file that is no link is never replaced)\n",
                     qPrintable(linkPath));
        return 1;
    }
    // Flushed so that a program reading stdout through a pipe gets the path before serving begins,
    // since stdout is not line-buffered when it is not a terminal.
    std::printf("%s\n", qPrintable(device.path()));
    std::fflush(stdout);

    // The handlers are installed only once setup is done, so an interrupt during setup ends the
    // program the default way.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    device.run(g_stop);
    const QString logPath = parser.value(recordLog);
    // records stays null for the scripted model, so no log is written without a kind.
    if (!logPath.isEmpty() && records && !writeRecordLog(logPath, *records))
        std::fprintf(stderr, "lumetra-sim: cannot write %s\n", qPrintable(logPath));
    // The link is removed only if the path is still a symbolic link, so a file put there while
    // serving is left alone.
    if (!linkPath.isEmpty() && QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    return 0;
}
