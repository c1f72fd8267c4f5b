/*
 * Runs the params sub-command on parameter files. run picks show, set, new or diff from the first
 * argument, and each handles its own flags by removing them from its argument list. A file is read
 * into a ParamBlock of raw bytes, which ParamChoices::apply turns into a selected choice per
 * parameter; ParamTable supplies the labels, the choice texts and the byte each choice stores. set
 * and new change choices through applyAssignments and write ParamChoices::collect back through
 * ParamFile. Output is text columns or JSON built by hand, and every listing stops at the first
 * failed write.
 */
#include "cli/ParamsCommand.h"

#include "cli/CliOutput.h"
#include "core/params/ParamChoices.h"
#include "core/params/ParamFile.h"
#include "core/params/ParamTable.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {

// Printed whenever --help or -h appears anywhere in the arguments.
const char *const kUsage =
    "Usage: lumetra-cli params show FILE [--json]\n"
    "       lumetra-cli params set FILE LABEL=CHOICE... [--force]\n"
    "       lumetra-cli params new FILE [LABEL=CHOICE...]\n"
    "       lumetra-cli params diff FILE1 FILE2 [--json]\n"
    "\n"
    "Shows and edits ESC parameter files (*.esc) as the Parameter View window does.\n"
    "\n"
    "  show   Prints each parameter's label and the choice the file's byte selects\n"
    "         (empty when it selects none). With --json, prints an array of\n"
    "         {\"byte\", \"label\", \"value\", \"choice\"} objects in block order;\n"
    "         \"choice\" is null when the byte selects none.\n"
    "  set    Reads FILE, chooses CHOICE for each LABEL and writes the parameters\n"
    "         back over the file's first 24 bytes (Read, then Overwrite). Bytes after\n"
    "         the 24th are kept. Other parameters are stored as the choice they show,\n"
    "         or 0 when they show none. A file whose first 24 bytes hold a byte that\n"
    "         is no choice of its parameter (a firmware file, a log) is refused,\n"
    "         unless --force is given.\n"
    "  new    Writes a 24-byte FILE, replacing any file of that name, with the named\n"
    "         choices and these for every other parameter:\n"
    "           Drive Frequency 8 kHz, Neutral Brake Frequency 1 kHz,\n"
    "           Brake frequency 1 kHz, Initial Speed 0%, Neutral Brake 0%,\n"
    "           Initial Brake 0%, Full Brake 100%, Forward Speed 100%,\n"
    "           Reverse Speed 50%, Operation Mode N/F/B, Cut Off Voltage 3.2V/Cell,\n"
    "           Boost Timing 0 deg, Boost Start RPM 1000, Boost End RPM 10000,\n"
    "           Throttle Boost Control Off, Turbo Activation Full throttle,\n"
    "           Turbo Timing 0 deg, Turbo Start RPM 10000,\n"
    "           Turbo On Slope 1 deg/0.1s, Turbo Off Slope 1 deg/0.1s,\n"
    "           Turbo Start Time Off, Turbo Off Time Off, Rev Limiter Off,\n"
    "           FZ Adjust 5%\n"
    "  diff   Prints each parameter whose byte differs between the two files, with\n"
    "         the choice each file's byte selects, as show prints them (the byte\n"
    "         follows where it is not the choice's own value). With --json, an\n"
    "         array of {\"byte\", \"label\", \"a\", \"b\"} objects, \"a\" and \"b\" each\n"
    "         {\"value\", \"choice\"}. Exit 0 when the files hold the same\n"
    "         parameters, 1 when they differ, 2 when either is no parameter file or\n"
    "         cannot be read.\n"
    "\n"
    "LABEL and CHOICE are the texts of the window, for example\n"
    "  lumetra-cli params set car.esc \"Drive Frequency=16 kHz\" \"Operation Mode=N/F/B\"\n"
    "Case does not matter. An unknown label or choice is refused with the valid ones,\n"
    "and the file is not touched.\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be read or written, 2 bad arguments\n"
    "or not a parameter file; diff as above.\n";

void printError(const QString &text)
{
    // Every message goes to standard error under the command's name, keeping standard output for
    // listings alone.
    std::fprintf(stderr, "lumetra-cli params: %s\n", qPrintable(text));
}

ExitCode usageError(const QString &text)
{
    printError(text);
    std::fprintf(stderr, "Try 'lumetra-cli params --help'.\n");
    return ExitCode::UsageError;
}

void reportFile(const ParamFile::Result &result, const QString &path)
{
    QString text = result.message(path);
    // The path and the detail are added under the message only when the file could not be opened
    // and a detail is known.
    if (result.status == ParamFile::Status::CannotOpen && !result.detail.isEmpty())
        text += QStringLiteral("\n%1\n%2").arg(path, result.detail);
    printError(text);
}

// A file that is no parameter file is refused as input; one that cannot be
// read or written is a failure.
ExitCode fileError(const ParamFile::Result &result, const QString &path)
{
    reportFile(result, path);
    // An input refused as no parameter file exits 2 (UsageError); a read or write failure exits 1
    // (Failure).
    return result.isNoParameterFile() ? ExitCode::UsageError : ExitCode::Failure;
}

QString jsonString(const QString &text)
{
    // Serialises the text as a one-element JSON array and cuts off the brackets, leaving a quoted,
    // escaped JSON string: for the text 1"2 the array is ["1\"2"] and the result "1\"2".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString choiceText(int param, int index)
{
    // kNone marks a byte that selects no choice and gives an empty text. Any other index must be
    // valid for the parameter, since at() is used.
    return index == ParamChoices::kNone ? QString() : ParamTable::choices(param).at(index);
}

QString jsonChoice(int param, int index)
{
    // Gives a bare JSON null here, not a quoted string.
    return index == ParamChoices::kNone ? QStringLiteral("null") : jsonString(choiceText(param, index));
}

// JSON lines of an array, one object a line.
QString arrayLine(const QString &object, bool last)
{
    // Every object but the last ends in a comma, so the caller must say which one is last.
    return QStringLiteral("  ") + object + (last ? QString() : QStringLiteral(","));
}

bool printLine(const QString &line)
{
    // Returns false when writing to standard output fails; the loops below stop printing on that.
    return CliOutput::print("%s\n", line.toUtf8().constData());
}

void printTable(const ParamChoices &choices)
{
    for (int param = 0; param < kParamCount; ++param) {
        // The label is padded to 24 columns and not cut when longer. trim then drops the trailing
        // padding of a parameter that shows no choice.
        const QString line = ParamTable::label(param).leftJustified(24) + choiceText(param, choices.selected(param));
        if (!printLine(line.trimmed()))
            return;
    }
}

void printJson(const ParamBlock &block, const ParamChoices &choices)
{
    // Built by hand so each object keeps the key order byte, label, value, choice, which
    // QJsonObject would sort. A failed write returns before the closing bracket.
    printLine(QStringLiteral("["));
    for (int param = 0; param < kParamCount; ++param) {
        const QString object = QStringLiteral("{\"byte\": %1, \"label\": %2, \"value\": %3, \"choice\": %4}")
                                   .arg(QString::number(param), jsonString(ParamTable::label(param)),
                                        QString::number(block[static_cast<size_t>(param)]),
                                        jsonChoice(param, choices.selected(param)));
        if (!printLine(arrayLine(object, param + 1 == kParamCount)))
            return;
    }
    printLine(QStringLiteral("]"));
}

// One file's side of a difference: the choice its byte selects, and the byte
// itself where it is not what that choice stores (33 shows as "32%").
QString sideText(int param, quint8 byte, int index)
{
    // A byte that selects no choice shows only its number, as "(no choice, byte 200)".
    if (index == ParamChoices::kNone)
        return QStringLiteral("(no choice, byte %1)").arg(byte);
    const QString choice = choiceText(param, index);
    // byteForChoice gives the byte the choice stores; when it equals the file's byte, the choice
    // text alone says it all.
    if (ParamTable::byteForChoice(param, index) == byte)
        return choice;
    return QStringLiteral("%1 (byte %2)").arg(choice, QString::number(byte));
}

QString sideJson(int param, quint8 byte, int index)
{
    return QStringLiteral("{\"value\": %1, \"choice\": %2}").arg(QString::number(byte), jsonChoice(param, index));
}

QString allLabels()
{
    // One indented label per line, shown after an unknown label so the valid ones are at hand.
    QStringList labels;
    for (int param = 0; param < kParamCount; ++param)
        labels << QStringLiteral("  ") + ParamTable::label(param);
    return labels.join(QLatin1Char('\n'));
}

} // namespace

QString ParamsCommand::name() const
{
    return QStringLiteral("params");
}

QString ParamsCommand::summary() const
{
    return QStringLiteral("show, compare, edit or create ESC parameter files (*.esc)");
}

ExitCode ParamsCommand::run(const QStringList &arguments)
{
    // Help is looked for anywhere before anything else, so 'set car.esc A=B --help' only prints
    // help and writes nothing.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        CliOutput::write(kUsage);
        return ExitCode::Success;
    }
    if (arguments.isEmpty())
        return usageError(QStringLiteral("missing sub-command (show, set, new or diff)"));
    const QString action = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (action == QLatin1String("show"))
        return show(rest);
    if (action == QLatin1String("set"))
        return set(rest);
    if (action == QLatin1String("new"))
        return create(rest);
    if (action == QLatin1String("diff"))
        return diff(rest);
    return usageError(QStringLiteral("unknown sub-command '%1' (show, set, new or diff)").arg(action));
}

ExitCode ParamsCommand::show(const QStringList &arguments)
{
    QStringList files = arguments;
    // --json may stand anywhere among the arguments; what is left must be exactly one file.
    const bool json = files.removeAll(QStringLiteral("--json")) > 0;
    if (files.size() != 1)
        return usageError(QStringLiteral("show takes one FILE"));
    ParamBlock block{};
    // ParamFile::read takes any readable file. Bytes that select no choice are shown as empty or
    // null rather than refused.
    const ParamFile::Result result = ParamFile::read(files.first(), block);
    if (!result.ok())
        return fileError(result, files.first());
    ParamChoices choices;
    choices.apply(block);
    if (json)
        printJson(block, choices);
    else
        printTable(choices);
    return ExitCode::Success;
}

// The window writes into any file it is given once the user agrees; the
// command line, which is easily pointed at the wrong file, asks for --force.
ExitCode ParamsCommand::set(const QStringList &given)
{
    QStringList arguments = given;
    // --force is taken out wherever it stands; what remains is FILE followed by the assignments.
    const bool force = arguments.removeAll(QStringLiteral("--force")) > 0;
    if (arguments.size() < 2)
        return usageError(QStringLiteral("set takes FILE and at least one LABEL=CHOICE"));
    const QString path = arguments.first();
    ParamChoices requested;
    // The assignments are checked on a scratch ParamChoices before the file is opened, so a bad
    // label or choice leaves the file unread and untouched.
    if (!applyAssignments(arguments.mid(1), requested))
        return ExitCode::UsageError;
    ParamBlock block{};
    // Without --force, readParameters refuses a file whose first bytes are not parameter choices;
    // with it, read takes any file that can be read.
    const ParamFile::Result read = force ? ParamFile::read(path, block) : ParamFile::readParameters(path, block);
    // The refusal gets its own message pointing to --force and exits 2 directly rather than
    // through fileError.
    if (read.status == ParamFile::Status::NotParameters) {
        printError(QStringLiteral("%1 Nothing was written; --force writes the parameters over its first %2 bytes "
                                  "anyway.")
                       .arg(read.detail, QString::number(kParamCount)));
        return ExitCode::UsageError;
    }
    if (!read.ok())
        return fileError(read, path);
    // The file's current choices are the starting point, so parameters that are not named keep
    // what the file shows. The second applyAssignments cannot fail, because the same texts passed
    // the check above.
    ParamChoices choices;
    choices.apply(block);
    applyAssignments(arguments.mid(1), choices);
    const ParamFile::Result written = ParamFile::overwrite(path, choices.collect());
    return written.ok() ? ExitCode::Success : fileError(written, path);
}

ExitCode ParamsCommand::create(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return usageError(QStringLiteral("new takes FILE"));
    const QString path = arguments.first();
    // Starts from ParamChoices::forNewFile; a bad assignment returns before save, so no file is
    // created or replaced.
    ParamChoices choices = ParamChoices::forNewFile();
    if (!applyAssignments(arguments.mid(1), choices))
        return ExitCode::UsageError;
    const ParamFile::Result written = ParamFile::save(path, choices.collect());
    return written.ok() ? ExitCode::Success : fileError(written, path);
}

// As diff(1): 0 the same, 1 different, 2 trouble, a file that cannot be read
// included, so that a script never takes trouble for a difference.
ExitCode ParamsCommand::diff(const QStringList &arguments)
{
    QStringList files = arguments;
    const bool json = files.removeAll(QStringLiteral("--json")) > 0;
    if (files.size() != 2)
        return usageError(QStringLiteral("diff takes two FILEs"));
    std::array<ParamBlock, 2> blocks{};
    std::array<ParamChoices, 2> choices;
    // Each side goes through readParameters, so a file that is no parameter file is refused. Any
    // failure, an unreadable file included, exits 2 after reporting only that file.
    for (size_t side = 0; side < 2; ++side) {
        const ParamFile::Result result = ParamFile::readParameters(files[int(side)], blocks[side]);
        if (!result.ok()) {
            reportFile(result, files[int(side)]);
            return ExitCode::UsageError;
        }
        choices[side].apply(blocks[side]);
    }
    QList<int> differing;
    // Files are compared byte by byte, not choice by choice: two bytes that select the same choice
    // still count as a difference.
    for (int param = 0; param < kParamCount; ++param) {
        if (blocks[0][size_t(param)] != blocks[1][size_t(param)])
            differing << param;
    }
    // Differences are gathered first so the JSON loop knows which object is last. Parameters
    // appear once each, so comparing with differing.last() marks exactly one.
    if (json)
        printLine(QStringLiteral("["));
    for (int param : differing) {
        const quint8 a = blocks[0][size_t(param)];
        const quint8 b = blocks[1][size_t(param)];
        const int choiceA = choices[0].selected(param);
        const int choiceB = choices[1].selected(param);
        // The text form has three columns: the label and side A each padded to 24, then side B.
        const QString line =
            json ? arrayLine(QStringLiteral("{\"byte\": %1, \"label\": %2, \"a\": %3, \"b\": %4}")
                                 .arg(QString::number(param), jsonString(ParamTable::label(param)),
                                      sideJson(param, a, choiceA), sideJson(param, b, choiceB)),
                             param == differing.last())
                 : ParamTable::label(param).leftJustified(24) + sideText(param, a, choiceA).leftJustified(24)
                       + sideText(param, b, choiceB);
        if (!printLine(line))
            break;
    }
    if (json)
        printLine(QStringLiteral("]"));
    // The exit code depends only on whether any byte differs, even when printing stopped early.
    return differing.isEmpty() ? ExitCode::Success : ExitCode::Failure;
}

bool ParamsCommand::applyAssignments(const QStringList &assignments, ParamChoices &choices)
{
    // Assignments are applied in order and stop at the first bad one, leaving the earlier ones
    // applied to choices.
    for (const QString &assignment : assignments) {
        // The text is split at the first '=', so a choice may itself contain '='. Both parts are
        // trimmed, so 'Drive Frequency = 16 kHz' works.
        const int equals = assignment.indexOf(QLatin1Char('='));
        if (equals < 0) {
            usageError(QStringLiteral("'%1' is not LABEL=CHOICE").arg(assignment));
            return false;
        }
        const QString label = assignment.left(equals).trimmed();
        const QString choice = assignment.mid(equals + 1).trimmed();
        // findLabel and findChoice give a negative value for no match.
        const int param = ParamTable::findLabel(label);
        if (param < 0) {
            // An unknown label lists every label, and an unknown choice lists only that
            // parameter's choices. Neither adds the --help hint that a missing '=' gets.
            printError(QStringLiteral("unknown parameter '%1'. The parameters are:\n%2").arg(label, allLabels()));
            return false;
        }
        const int index = ParamTable::findChoice(param, choice);
        if (index < 0) {
            printError(QStringLiteral("'%1' has no choice '%2'. Its choices are:\n  %3")
                           .arg(ParamTable::label(param), choice,
                                ParamTable::choices(param).join(QStringLiteral(", "))));
            return false;
        }
        choices.select(param, index);
    }
    return true;
}
