#include "cli/LogCommand.h"

#include "core/graph/GraphLayout.h"
#include "core/graph/GraphModel.h"
#include "render/GraphPainter.h"
#include "core/graph/LogCsv.h"
#include "core/graph/LogHeader.h"
#include "core/graph/LogSlot.h"
#include "core/graph/LogSummary.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPalette>
#include <QSaveFile>

namespace {
const char *const kUsage =
    "Usage: lumetra-cli log show FILE [--json]\n"
    "       lumetra-cli log export FILE [-o OUT.csv]\n"
    "       lumetra-cli log plot LOG1 [LOG2] [--compare] [--grid] -o OUT.png\n"
    "\n"
    "Reads the ESC's data logs (*.log).\n"
    "\n"
    "  show     record interval, display time, horizontal step, and the minimum,\n"
    "           maximum and mean of each channel in its unit (--json: as JSON;\n"
    "           a header code out of range gives null)\n"
    "  export   one CSV row per sample: time_s,throttle,esc_temp_c,motor_temp_c,\n"
    "           voltage_v,rpm; to OUT.csv with -o, else to standard output\n"
    "  plot     the graph window's two plots as a PNG image: throttle on the\n"
    "           left, ESC temperature on the right; LOG1 in red, or LOG2 in blue\n"
    "           when it is the only log; --compare lays LOG2 over LOG1 when both\n"
    "           were recorded alike; --grid draws the grid\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or the logs\n"
    "differ, 2 wrong arguments.\n";

QString commandName()
{
    return QStringLiteral("lumetra-cli log");
}

int usageError(const QString &message)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(commandName()), qPrintable(message),
                 qPrintable(commandName()));
    return 2;
}

void fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(commandName()), qPrintable(message));
}
}

QString LogCommand::name() const
{
    return QStringLiteral("log");
}

QString LogCommand::summary() const
{
    return QStringLiteral("Show, export or plot the ESC's data logs");
}

void LogCommand::printUsage(FILE *out)
{
    std::fputs(kUsage, out);
}

int LogCommand::run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return usageError(QStringLiteral("missing action: show, export or plot"));
    const QString action = arguments.first();
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        printUsage(stdout);
        return 0;
    }

    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption compare(QStringLiteral("compare"));
    const QCommandLineOption grid(QStringLiteral("grid"));
    parser.addOption(help);
    if (action == QLatin1String("show"))
        parser.addOption(json);
    else if (action == QLatin1String("export"))
        parser.addOption(output);
    else if (action == QLatin1String("plot"))
        parser.addOptions({output, compare, grid});
    else
        return usageError(QStringLiteral("unknown action '%1'").arg(action));

    if (!parser.parse(QStringList{commandName()} + arguments.mid(1)))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printUsage(stdout);
        return 0;
    }
    if (action == QLatin1String("show"))
        return show(parser);
    if (action == QLatin1String("export"))
        return exportCsv(parser);
    return plot(parser);
}

int LogCommand::show(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(QStringLiteral("show takes one FILE"));
    LogSlot log;
    if (!load(log, files.first()))
        return 1;
    const LogSummary summary = LogSummary::of(log);
    if (parser.isSet(QStringLiteral("json"))) {
        std::fputs(QJsonDocument(summary.toJson()).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        std::printf("File:             %s\n%s", qPrintable(files.first()), qPrintable(summary.toText()));
    }
    return 0;
}

int LogCommand::exportCsv(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(QStringLiteral("export takes one FILE"));
    LogSlot log;
    if (!load(log, files.first()))
        return 1;
    if (!LogHeader::recordIntervalMs(log.intervalCode())) {
        fail(QStringLiteral("'%1': record interval code %2 is unknown; time_s is left empty")
                 .arg(files.first())
                 .arg(log.intervalCode()));
    }
    const QByteArray csv = LogCsv::of(log);
    if (!parser.isSet(QStringLiteral("output"))) {
        std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        return 0;
    }
    return writeFile(parser.value(QStringLiteral("output")), csv) ? 0 : 1;
}

int LogCommand::plot(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || files.size() > 2)
        return usageError(QStringLiteral("plot takes LOG1 and an optional LOG2"));
    if (!parser.isSet(QStringLiteral("output")))
        return usageError(QStringLiteral("plot needs -o OUT.png"));
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        fail(QStringLiteral("plot must be run as 'lumetra-cli log plot ...'"));
        return 2;
    }

    GraphModel model;
    for (int log = 1; log <= files.size(); ++log) {
        if (!loadInto(model, log, files[log - 1]))
            return 1;
    }
    if (parser.isSet(QStringLiteral("compare"))) {
        const GraphModel::CompareResult result = model.compare();
        if (result != GraphModel::Compared) {
            fail(GraphModel::compareMessage(result));
            return 1;
        }
    }
    const auto plots = model.redraw({GraphLayout::plotArea(1), GraphLayout::plotArea(2)},
                                    parser.isSet(QStringLiteral("grid")));
    const QImage image = GraphPainter::renderPlots(plots, QGuiApplication::palette().color(QPalette::Window));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return writeFile(parser.value(QStringLiteral("output")), png) ? 0 : 1;
}

bool LogCommand::load(LogSlot &log, const QString &path)
{
    const LogSlot::LoadResult result = log.load(path);
    return reportLoad(result, path, log.errorString());
}

bool LogCommand::loadInto(GraphModel &model, int log, const QString &path)
{
    const LogSlot::LoadResult result = model.loadLog(log, path);
    return reportLoad(result, path, model.log(log).errorString());
}

bool LogCommand::reportLoad(int result, const QString &path, const QString &reason)
{
    switch (result) {
    case LogSlot::OpenFailed:
        fail(QStringLiteral("cannot read '%1': %2").arg(path, reason));
        return false;
    case LogSlot::TooShort:
        fail(QStringLiteral("'%1' is not a data log: %2").arg(path, reason));
        return false;
    default:
        return true;
    }
}

bool LogCommand::writeFile(const QString &path, const QByteArray &bytes)
{
    // Written aside and renamed into place, so a failed run never leaves a
    // truncated file where an earlier good one was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    fail(QStringLiteral("cannot write '%1': %2").arg(path, file.errorString()));
    return false;
}
