#include "cli/ParamsCommand.h"

#include "core/params/ParamChoices.h"
#include "core/params/ParamFile.h"
#include "core/params/ParamTable.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {

const char *const kUsage =
    "Usage: lumetra-cli params show FILE [--json]\n"
    "       lumetra-cli params set FILE LABEL=CHOICE... [--force]\n"
    "       lumetra-cli params new FILE [LABEL=CHOICE...]\n"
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
    "         choices and 0 for every other parameter (Save).\n"
    "\n"
    "LABEL and CHOICE are the texts of the window, for example\n"
    "  lumetra-cli params set car.esc \"Drive Frequency=16 kHz\" \"Operation Mode=N/F/B\"\n"
    "Case does not matter. An unknown label or choice is refused with the valid ones,\n"
    "and the file is not touched.\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be read or written, 2 bad arguments\n"
    "or not a parameter file.\n";

void printError(const QString &text)
{
    std::fprintf(stderr, "lumetra-cli params: %s\n", qPrintable(text));
}

ExitCode usageError(const QString &text)
{
    printError(text);
    std::fprintf(stderr, "Try 'lumetra-cli params --help'.\n");
    return ExitCode::UsageError;
}

ExitCode fileError(const ParamFile::Result &result, const QString &path)
{
    QString text = result.message(path);
    if (result.status == ParamFile::Status::CannotOpen && !result.detail.isEmpty())
        text += QStringLiteral("\n%1\n%2").arg(path, result.detail);
    printError(text);
    return ExitCode::Failure;
}

// The window writes into any file it is given; the command line, which is
// easily pointed at the wrong file, asks for --force first.
bool isParameterBlock(const ParamBlock &block, const QString &path)
{
    const int param = ParamChoices::firstForeignByte(block);
    if (param == ParamChoices::kNone)
        return true;
    printError(QStringLiteral("%1 is not a parameter file: byte %2 (0x%3) is no choice of \"%4\". "
                              "Nothing was written; --force writes the parameters over its first %5 bytes anyway.")
                   .arg(path)
                   .arg(param)
                   .arg(QString::number(block[static_cast<size_t>(param)], 16).rightJustified(2, QLatin1Char('0')).toUpper())
                   .arg(ParamTable::label(param))
                   .arg(kParamCount));
    return false;
}

QString jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString choiceText(int param, int index)
{
    return index == ParamChoices::kNone ? QString() : ParamTable::choices(param).at(index);
}

void printTable(const ParamChoices &choices)
{
    for (int param = 0; param < kParamCount; ++param) {
        const QString line = ParamTable::label(param).leftJustified(24) + choiceText(param, choices.selected(param));
        std::printf("%s\n", qPrintable(line.trimmed()));
    }
}

void printJson(const ParamBlock &block, const ParamChoices &choices)
{
    std::printf("[\n");
    for (int param = 0; param < kParamCount; ++param) {
        const int index = choices.selected(param);
        const QString choice = index == ParamChoices::kNone ? QStringLiteral("null") : jsonString(choiceText(param, index));
        const QString line = QStringLiteral("  {\"byte\": %1, \"label\": %2, \"value\": %3, \"choice\": %4}%5")
                                 .arg(param)
                                 .arg(jsonString(ParamTable::label(param)))
                                 .arg(block[static_cast<size_t>(param)])
                                 .arg(choice, param + 1 < kParamCount ? QStringLiteral(",") : QString());
        std::printf("%s\n", line.toUtf8().constData());
    }
    std::printf("]\n");
}

QString allLabels()
{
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
    return QStringLiteral("show, edit or create an ESC parameter file (*.esc)");
}

ExitCode ParamsCommand::run(const QStringList &arguments)
{
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::printf("%s", kUsage);
        return ExitCode::Success;
    }
    if (arguments.isEmpty())
        return usageError(QStringLiteral("missing sub-command (show, set or new)"));
    const QString action = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (action == QLatin1String("show"))
        return show(rest);
    if (action == QLatin1String("set"))
        return set(rest);
    if (action == QLatin1String("new"))
        return create(rest);
    return usageError(QStringLiteral("unknown sub-command '%1' (show, set or new)").arg(action));
}

ExitCode ParamsCommand::show(const QStringList &arguments)
{
    QStringList files = arguments;
    const bool json = files.removeAll(QStringLiteral("--json")) > 0;
    if (files.size() != 1)
        return usageError(QStringLiteral("show takes one FILE"));
    ParamBlock block{};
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

ExitCode ParamsCommand::set(const QStringList &given)
{
    QStringList arguments = given;
    const bool force = arguments.removeAll(QStringLiteral("--force")) > 0;
    if (arguments.size() < 2)
        return usageError(QStringLiteral("set takes FILE and at least one LABEL=CHOICE"));
    const QString path = arguments.first();
    ParamChoices requested;
    if (!applyAssignments(arguments.mid(1), requested))
        return ExitCode::UsageError;
    ParamBlock block{};
    const ParamFile::Result read = ParamFile::read(path, block);
    if (!read.ok())
        return fileError(read, path);
    if (!force && !isParameterBlock(block, path))
        return ExitCode::UsageError;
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
    ParamChoices choices;
    if (!applyAssignments(arguments.mid(1), choices))
        return ExitCode::UsageError;
    const ParamFile::Result written = ParamFile::save(path, choices.collect());
    return written.ok() ? ExitCode::Success : fileError(written, path);
}

bool ParamsCommand::applyAssignments(const QStringList &assignments, ParamChoices &choices)
{
    for (const QString &assignment : assignments) {
        const int equals = assignment.indexOf(QLatin1Char('='));
        if (equals < 0) {
            usageError(QStringLiteral("'%1' is not LABEL=CHOICE").arg(assignment));
            return false;
        }
        const QString label = assignment.left(equals).trimmed();
        const QString choice = assignment.mid(equals + 1).trimmed();
        const int param = ParamTable::findLabel(label);
        if (param < 0) {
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
