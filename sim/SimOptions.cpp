/*
 * Defines the simulator's command-line options and turns the parsed arguments into fault settings,
 * a device kind and scripted answers, then hands out the device to serve. parse has to run before
 * takeDevice. It reads the faults first, so the reply delay is known when --answer texts without a
 * delay of their own take it. It then reads the kind and the answers, and last checks that the
 * options fit the kind. takeDevice builds the kind's model through SimDeviceFactory, or moves the
 * scripted model out. A second call without a kind therefore gets a null model.
 */
#include "sim/SimOptions.h"

#include "cli/CliArguments.h"
#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "sim/AdaptorEcho.h"
#include "sim/ScriptedModel.h"

#include <limits>

namespace {
// The echoing kinds' numbers joined with "and", for the help texts of --echo and --wrong-replies.
QString echoingKinds()
{
    return DeviceKindRegistry::numbersText(DeviceKindRegistry::echoing(), QStringLiteral("and"));
}

// "kind 5" or "kinds 5 and 6": the kinds whose models answer the entry
// command after a delay of their own.
QString entryDelayKinds()
{
    QList<const DeviceKind *> kinds;
    // Asks the factory about every registered kind, so the text follows the factory's table rather
    // than a list kept here.
    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        if (SimDeviceFactory::takesEntryDelay(*kind))
            kinds << kind;
    }
    return QStringLiteral("%1 %2").arg(kinds.size() == 1 ? QStringLiteral("kind") : QStringLiteral("kinds"),
                                      DeviceKindRegistry::numbersText(kinds, QStringLiteral("and")));
}

// A count option takes one value, shown in the help as n.
QCommandLineOption count(const QString &name, const QString &description)
{
    return QCommandLineOption(name, description, QStringLiteral("n"));
}

// "D5=26" or "D7=01020A0704@30": answer command D7 with those bytes after 30 ms.
bool addAnswer(ScriptedModel &model, const QString &answerText, quint32 defaultDelayMs)
{
    // Trace for "D7=01020A0704@30": the sides are "D7" and "01020A0704@30", the command is 0xD7,
    // the reply decodes to five bytes, and the delay is 30.
    const QStringList sides = answerText.split(QLatin1Char('='));
    // Text with no '=' or with more than one is refused.
    if (sides.size() != 2)
        return false;
    bool ok = false;
    const uint command = sides[0].toUInt(&ok, 16);
    // A command must fit in one byte, since the model keys replies by quint8.
    if (!ok || command > 0xFF)
        return false;
    const QStringList replyAndDelay = sides[1].split(QLatin1Char('@'));
    // split always gives at least one part, so index 0 exists even without an '@'.
    const QByteArray reply = QByteArray::fromHex(replyAndDelay[0].toLatin1());
    // fromHex skips characters that are not hex digits and pairs what is left, so a length other
    // than twice the byte count refuses such text. For example, "ABC" decodes to two bytes, and 4
    // differs from 3.
    if (reply.size() * 2 != replyAndDelay[0].size())
        return false;
    quint32 delay = defaultDelayMs;
    // Without '@' the default delay holds. Parts after a second '@' are never read, so
    // "D7=01@30@5" waits 30 ms.
    if (replyAndDelay.size() > 1) {
        delay = replyAndDelay[1].toUInt(&ok);
        if (!ok)
            return false;
    }
    model.answer(quint8(command), reply, delay);
    return true;
}
}

// The help texts list kinds from the registry and the factory when this object is built. The
// scripted model always exists, so answers have a place to go. They are served only when no kind
// is given.
SimOptions::SimOptions()
    : m_echo(QStringLiteral("echo"), QStringLiteral("Echo every byte, as the maker's USB adaptor does (kinds %1 "
                                                    "include the adaptor and refuse it).")
                                         .arg(echoingKinds()))
    , m_answer(QStringLiteral("answer"),
               QStringLiteral("Answer a command byte: CMD=REPLY[@DELAY_MS], in hexadecimal (repeatable)."),
               QStringLiteral("answer"))
    , m_link(QStringLiteral("link"), QStringLiteral("Also make a symbolic link PATH to the terminal."),
             QStringLiteral("path"))
    , m_pace(QStringLiteral("baud-pace"), QStringLiteral("Deliver bytes no faster than the port's baud rate (8N2)."))
    , m_replyDelay(QStringLiteral("reply-delay"),
                   QStringLiteral("Answer every command and record MS milliseconds after it arrived, as a real "
                                  "device and its USB adaptor do (default 0; the adaptor's echo still comes at once)."),
                   QStringLiteral("ms"))
    , m_entryDelay(QStringLiteral("entry-delay"),
                   QStringLiteral("Answer each 0xD6 of an update's entry MS milliseconds after it arrived, the "
                                  "other commands after the reply delay (%1; default: the reply delay).")
                       .arg(entryDelayKinds()),
                   QStringLiteral("ms"))
    , m_d6Answers(QStringLiteral("d6-answers"),
                  QStringLiteral("The expansion unit answers 'every' 0xD6 (the default) or only the 'fourth' in "
                                 "a row."),
                  QStringLiteral("every|fourth"))
    , m_silent(QStringLiteral("silent"), QStringLiteral("The device answers nothing."))
    , m_wrongReplies(count(QStringLiteral("wrong-replies"),
                           QStringLiteral("Answer the first N probes (kinds %1) or update records wrongly.")
                               .arg(echoingKinds())))
    , m_silentRecords(count(QStringLiteral("silent-records"), QStringLiteral("Leave N update records unanswered.")))
    , m_crcErrors(count(QStringLiteral("crc-errors"),
                        QStringLiteral("Answer N update records as failing the device's check (kinds 1 and 3 answer "
                                       "0x12, the others 0x00).")))
    , m_faultsAfter(count(QStringLiteral("faults-after"),
                          QStringLiteral("Answer the first N update records as usual before the record faults "
                                         "begin.")))
    , m_unplugAfter(count(QStringLiteral("unplug-after"), QStringLiteral("Leave the bus after N update records.")))
    , m_shortVersion(QStringLiteral("short-version"), QStringLiteral("Send one byte too few of the version."))
    , m_recordLog(QStringLiteral("record-log"),
                  QStringLiteral("On exit, write every update record the device accepted to FILE, one per line in "
                                 "hexadecimal."),
                  QStringLiteral("file"))
    , m_scripted(std::make_unique<ScriptedModel>())
{
}

SimOptions::~SimOptions() = default;

bool SimOptions::parse(const QStringList &arguments, ExitCode &exitCode)
{
    CliArguments args(QStringLiteral("lumetra-sim"),
                      QStringLiteral("Plays a device on a pseudo-terminal, so that lumetra and lumetra-cli can be "
                                     "tried without hardware.\n"
                                     "Prints the terminal's path to open, then serves until interrupted."));
    addOptions(args);
    // CliArguments handles --help, --version and malformed arguments, setting exitCode itself.
    if (!args.parse(arguments, exitCode))
        return false;
    m_echoes = args.parser().isSet(m_echo);
    m_paced = args.parser().isSet(m_pace);
    m_linkPath = args.parser().value(m_link);
    m_recordLogPath = args.parser().value(m_recordLog);
    // Set before the reads so that any false they return reports a usage error. A true return
    // leaves this value behind too, so exitCode only has meaning with false.
    exitCode = ExitCode::UsageError;
    // Order matters: faults before answers for the default delay, and the kind before fitsTheKind.
    // && stops at the first failure, so only its message is printed.
    return readFaults(args) && readKind(args) && readAnswers(args) && fitsTheKind(args);
}

void SimOptions::addOptions(CliArguments &args)
{
    args.addVersionOption();
    args.parser().addOptions({m_echo, m_answer, m_link, m_pace});
    args.addKindOption(QStringLiteral("Play a device of this kind"));
    args.parser().addOptions({m_replyDelay, m_entryDelay, m_d6Answers, m_silent, m_wrongReplies, m_silentRecords,
                              m_crcErrors, m_faultsAfter, m_unplugAfter, m_shortVersion, m_recordLog});
}

bool SimOptions::readKind(CliArguments &args)
{
    // Without --kind, m_kind stays null and the scripted model is served.
    if (!args.parser().isSet(QStringLiteral("kind")))
        return true;
    m_kind = args.kind();
    // A null kind from args.kind() fails the parse.
    return m_kind;
}

bool SimOptions::readFaults(const CliArguments &args)
{
    const QString milliseconds = QStringLiteral("milliseconds");
    // 0 is passed as the fallback, matching the help text's default of 0.
    const std::optional<quint32> replyDelay = args.number(m_replyDelay, 0, milliseconds);
    if (!replyDelay)
        return false;
    m_faults.replyDelayMs = *replyDelay;
    // Left unset, entryDelayMs stays empty, which means the entry is answered after the reply
    // delay.
    if (args.parser().isSet(m_entryDelay)) {
        m_faults.entryDelayMs = args.number(m_entryDelay, 0, milliseconds);
        if (!m_faults.entryDelayMs)
            return false;
    }
    const QString d6Reading = args.parser().isSet(m_d6Answers) ? args.parser().value(m_d6Answers)
                                                                : QStringLiteral("every");
    // Only the exact lowercase words are accepted; "Fourth" is refused.
    if (d6Reading != QLatin1String("every") && d6Reading != QLatin1String("fourth")) {
        args.printError(QStringLiteral("bad --d6-answers '%1' (every or fourth)").arg(d6Reading));
        return false;
    }
    m_faults.fourthD6Only = d6Reading == QLatin1String("fourth");
    m_faults.silent = args.parser().isSet(m_silent);
    m_faults.shortVersion = args.parser().isSet(m_shortVersion);
    return readCounts(args);
}

bool SimOptions::readCounts(const CliArguments &args)
{
    // Binds each count option to the SimFaults field it fills, by reference, so the loop writes
    // straight into m_faults.
    const struct {
        const QCommandLineOption &option;
        int &count;
    } counts[] = {
        {m_wrongReplies, m_faults.wrongReplies},   {m_silentRecords, m_faults.silentRecords},
        {m_crcErrors, m_faults.crcErrors},         {m_faultsAfter, m_faults.faultsAfter},
        {m_unplugAfter, m_faults.unplugAfter},
    };
    for (const auto &c : counts) {
        // Unset options keep their defaults. This matters for unplugAfter, whose -1 means never.
        if (!args.parser().isSet(c.option))
            continue;
        const std::optional<quint32> n = args.number(c.option, 0, QStringLiteral("a count"));
        if (!n)
            return false;
        // Clamped so that a large unsigned count cannot turn negative as an int. For example,
        // 4294967295 becomes 2147483647.
        c.count = int(qMin<quint32>(*n, std::numeric_limits<int>::max()));
    }
    return true;
}

bool SimOptions::readAnswers(const CliArguments &args)
{
    for (const QString &answerText : args.parser().values(m_answer)) {
        // Each answer without its own '@' delay takes the reply delay read by readFaults. The
        // first bad text stops the loop.
        if (!addAnswer(*m_scripted, answerText, m_faults.replyDelayMs)) {
            args.printError(QStringLiteral("bad --answer '%1' (expected CMD=REPLY[@DELAY_MS])").arg(answerText));
            return false;
        }
    }
    return true;
}

// What a kind's model already plays, or cannot play, is refused.
bool SimOptions::fitsTheKind(const CliArguments &args) const
{
    // This check comes before the null-kind return, so --entry-delay without --kind is refused as
    // well.
    if (m_faults.entryDelayMs && !(m_kind && SimDeviceFactory::takesEntryDelay(*m_kind))) {
        args.printError(QStringLiteral("--entry-delay is for %1 only").arg(entryDelayKinds()));
        return false;
    }
    if (!m_kind)
        return true;
    // The maker's adaptor is part of these devices' models; a second echo
    // would send every byte back twice.
    if (m_echoes && m_kind->echoes()) {
        args.printError(QStringLiteral("kind %1 already plays the maker's adaptor, which echoes every byte; --echo "
                                       "would echo each byte twice")
                            .arg(m_kind->number()));
        return false;
    }
    // A kind the registry knows but no factory entry speaks is refused here, so that takeDevice
    // never gets an empty model for it.
    if (!SimDeviceFactory::plays(*m_kind)) {
        args.printError(QStringLiteral("no device model plays kind %1").arg(m_kind->number()));
        return false;
    }
    return true;
}

SimDevice SimOptions::takeDevice()
{
    SimDevice device;
    // create gets no in-between model here; only the faults read from the command line.
    if (m_kind)
        device = SimDeviceFactory::create(*m_kind, m_faults);
    else
        device = {std::move(m_scripted), nullptr, nullptr};
    // fitsTheKind refused --echo for echoing kinds, so at most one echo layer wraps the device.
    if (m_echoes)
        device.model = std::make_unique<AdaptorEcho>(std::move(device.model));
    return device;
}
