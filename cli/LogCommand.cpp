/*
 * Runs the log sub-command. The first argument picks show, export or plot, and run builds a
 * QCommandLineParser holding only that action's options before passing it on. Each action loads
 * its files through load or loadInto. Both share reportLoad, so an unreadable or foreign file
 * always gives the same kind of message and a Failure exit. show and exportCsv work from one
 * LogSlot, while plot fills a GraphModel, sets its view from plotView and paints it as a PNG.
 * Every file written goes through writeFile.
 */
#include "cli/LogCommand.h"

#include "core/graph/GraphLayout.h"
#include "core/graph/GraphModel.h"
#include "render/GraphPainter.h"
#include "core/graph/LogCsv.h"
#include "core/graph/PlotCaption.h"
#include "core/graph/LogHeader.h"
#include "core/graph/LogSlot.h"
#include "core/graph/LogSummary.h"
#include "core/common/SafeSave.h"
#include "cli/CliOutput.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPalette>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
// Printed for --help or -h, whether given in place of the action or after it; the exit statuses
// named at its end are the ones the methods below return.
const char *const kUsage =
    "Usage: lumetra-cli log show FILE [--json]\n"
    "       lumetra-cli log export FILE [-o OUT.csv]\n"
    "       lumetra-cli log plot LOG1 [LOG2] [--compare] [--grid]\n"
    "                            [--channels LEFT,RIGHT] [--from SAMPLE]\n"
    "                            [--step PX | --fit] -o OUT.png\n"
    "\n"
    "Reads the ESC's data logs (*.log).\n"
    "\n"
    "  show     record interval, display time, horizontal step, the channels of\n"
    "           a log cut short, and the samples, minimum, maximum and mean of\n"
    "           each channel in its unit (--json: as JSON; a header code out of\n"
    "           range gives null)\n"
    "  export   one CSV row per sample: time_s,throttle,esc_temp_c,motor_temp_c,\n"
    "           voltage_v,rpm; to OUT.csv with -o, else to standard output\n"
    "  plot     the graph window's two plots as a PNG image, the same pixels as\n"
    "           its \"Save Plots as PNG\" with the same view, under a line that\n"
    "           names the logs and the view: LOG1 in red;\n"
    "           --compare lays LOG2 over it in blue when both were recorded\n"
    "           alike; --grid draws the grid\n"
    "           --channels LEFT,RIGHT  the plots' channels, two of throttle,\n"
    "                    esc_temp_c, motor_temp_c, voltage_v, rpm\n"
    "                    (default throttle,esc_temp_c)\n"
    "           --from SAMPLE  the first sample shown, 0 to 511 (default 0);\n"
    "                    a view that would run past sample 511 ends on it\n"
    "           --step PX  pixels a sample: 30, 15, 10, 6, 3, 2 or 1 (default:\n"
    "                    the step the header of the last log given asks for)\n"
    "           --fit    all 512 samples across each plot, voltage and motor\n"
    "                    speed fitted to their range\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, is no log or could not be\n"
    "written, or the logs differ, 2 wrong arguments.\n";

// Used as argv[0] for the parser and as the prefix of every message on standard error.
QString commandName()
{
    return QStringLiteral("lumetra-cli log");
}

// Wrong arguments: the message, then a pointer to --help, on standard error. Callers return its
// result, or drop it where they return their own, as plotView does.
ExitCode usageError(const QString &message)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(commandName()), qPrintable(message),
                 qPrintable(commandName()));
    return ExitCode::UsageError;
}

// A failure while running: the message alone, without the --help hint; the caller picks the exit
// code.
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

void LogCommand::printUsage()
{
    CliOutput::write(kUsage);
}

ExitCode LogCommand::run(const QStringList &arguments)
{
    // With no action there is nothing to parse. A leading --help is caught before parsing because
    // the parser below is only built once the action is known.
    if (arguments.isEmpty())
        return usageError(QStringLiteral("missing action: show, export or plot"));
    const QString action = arguments.first();
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        printUsage();
        return ExitCode::Success;
    }

    // Every option is declared, but only the chosen action's are added. An option of another
    // action, such as --grid with show, therefore fails parse and gives a usage error.
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption compare(QStringLiteral("compare"));
    const QCommandLineOption grid(QStringLiteral("grid"));
    const QCommandLineOption channels(QStringLiteral("channels"), QString(), QStringLiteral("LEFT,RIGHT"));
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("SAMPLE"));
    const QCommandLineOption step(QStringLiteral("step"), QString(), QStringLiteral("PX"));
    const QCommandLineOption fit(QStringLiteral("fit"));
    parser.addOption(help);
    if (action == QLatin1String("show"))
        parser.addOption(json);
    else if (action == QLatin1String("export"))
        parser.addOption(output);
    else if (action == QLatin1String("plot"))
        parser.addOptions({output, compare, grid, channels, from, step, fit});
    else
        return usageError(QStringLiteral("unknown action '%1'").arg(action));

    // parse treats the first element as the program name, hence commandName in front of the
    // arguments that follow the action.
    if (!parser.parse(QStringList{commandName()} + arguments.mid(1)))
        return usageError(parser.errorText());
    // Help given after the action, as in 'log plot --help', is honoured here.
    if (parser.isSet(help)) {
        printUsage();
        return ExitCode::Success;
    }
    if (action == QLatin1String("show"))
        return show(parser);
    if (action == QLatin1String("export"))
        return exportCsv(parser);
    return plot(parser);
}

// When a file fails to load, load has already reported it, and show exits with Failure having
// printed nothing to standard output.
ExitCode LogCommand::show(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(QStringLiteral("show takes one FILE"));
    LogSlot log;
    if (!load(log, files.first()))
        return ExitCode::Failure;
    const LogSummary summary = LogSummary::of(log);
    // The JSON form is indented; the text form puts the file name above the summary's text.
    if (parser.isSet(QStringLiteral("json"))) {
        CliOutput::write(QJsonDocument(summary.toJson()).toJson(QJsonDocument::Indented));
    } else {
        CliOutput::print("File:             %s\n%s", qPrintable(files.first()), qPrintable(summary.toText()));
    }
    return ExitCode::Success;
}

ExitCode LogCommand::exportCsv(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return usageError(QStringLiteral("export takes one FILE"));
    LogSlot log;
    if (!load(log, files.first()))
        return ExitCode::Failure;
    // An unknown interval code only warns on standard error. The CSV is still written and the
    // command still succeeds, with empty time_s values.
    if (!LogHeader::recordIntervalMs(log.intervalCode())) {
        fail(QStringLiteral("'%1': record interval code %2 is unknown; time_s is left empty")
                 .arg(files.first())
                 .arg(log.intervalCode()));
    }
    const QByteArray csv = LogCsv::of(log);
    // Without -o the CSV goes to standard output, and the command succeeds from here on.
    if (!parser.isSet(QStringLiteral("output"))) {
#ifdef Q_OS_WIN
        // The same bytes as the file -o writes, not a line end of two bytes
        // for each of them.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        CliOutput::write(csv);
        return ExitCode::Success;
    }
    return writeFile(parser.value(QStringLiteral("output")), csv) ? ExitCode::Success : ExitCode::Failure;
}

// The checks run in order: the number of files and -o, then whether the application can paint,
// then the view options. Only after all of them are the logs read, so a usage error never costs a
// file read.
ExitCode LogCommand::plot(const QCommandLineParser &parser)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || files.size() > 2)
        return usageError(QStringLiteral("plot takes LOG1 and an optional LOG2"));
    if (!parser.isSet(QStringLiteral("output")))
        return usageError(QStringLiteral("plot needs -o OUT.png"));
    // Painting needs a QGuiApplication, whose palette supplies the background below. If the
    // program runs under a plain QCoreApplication, this is reported and exits 2.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        fail(QStringLiteral("plot must be run as 'lumetra-cli log plot ...'"));
        return ExitCode::UsageError;
    }

    // When plotView gives no view it has already printed the reason.
    const std::optional<PlotView> view = plotView(parser);
    if (!view)
        return ExitCode::UsageError;

    GraphModel model;
    // Logs are numbered from 1, so LOG1 goes into slot 1 and LOG2, when given, into slot 2.
    for (int log = 1; log <= files.size(); ++log) {
        if (!loadInto(model, log, files[log - 1]))
            return ExitCode::Failure;
    }
    model.setPlotChannel(1, view->channels[0]);
    model.setPlotChannel(2, view->channels[1]);
    // --fit shows the whole log. Otherwise the view starts at --from with the --step width, or
    // with the model's horizontalStep when no step was given.
    if (view->fit)
        model.view().fit();
    else
        model.view().showFrom(view->from, view->step.value_or(model.horizontalStep()));
    // Any result other than Compared ends the command with Failure and the model's own message,
    // before anything is drawn.
    if (parser.isSet(QStringLiteral("compare"))) {
        const GraphModel::CompareResult result = model.compare();
        if (result != GraphModel::Compared) {
            fail(GraphModel::compareMessage(result));
            return ExitCode::Failure;
        }
    }
    // The window colour decides the look of lines and text and also fills the exported image
    // behind both plots and the caption.
    const QColor background = QGuiApplication::palette().color(QPalette::Window);
    const PlotGeometry::Look look = GraphPainter::look(background);
    // Both plots are drawn into GraphLayout's plot areas 1 and 2, then joined with a caption built
    // from the model and the same look.
    const auto plots = model.redraw({GraphLayout::plotArea(1), GraphLayout::plotArea(2)},
                                    parser.isSet(QStringLiteral("grid")), look);
    const QByteArray png =
        GraphPainter::pngOf(GraphPainter::renderExport(plots, PlotCaption::of(model, look), background));
    return writeFile(parser.value(QStringLiteral("output")), png) ? ExitCode::Success : ExitCode::Failure;
}

// Fills a PlotView from the options, keeping PlotView's defaults for any option not given. Each
// check prints its own usage error and yields no view, so the first bad option stops the rest.
std::optional<LogCommand::PlotView> LogCommand::plotView(const QCommandLineParser &parser)
{
    PlotView view;
    view.fit = parser.isSet(QStringLiteral("fit"));
    if (view.fit && (parser.isSet(QStringLiteral("from")) || parser.isSet(QStringLiteral("step")))) {
        usageError(QStringLiteral("--fit shows the whole log: it takes no --from or --step"));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("from"))) {
        bool number = false;
        view.from = parser.value(QStringLiteral("from")).toInt(&number);
        // toInt's flag refuses text such as '12a'. The range runs from 0 to kSamples - 1, so with
        // the 512 samples the usage names, 511 is accepted and 512 refused.
        if (!number || view.from < 0 || view.from >= GraphView::kSamples) {
            usageError(QStringLiteral("--from takes a sample from 0 to %1").arg(GraphView::kSamples - 1));
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("step"))) {
        bool number = false;
        const int step = parser.value(QStringLiteral("step")).toInt(&number);
        // The step must be one of GraphView::kZoomSteps; 4, for example, is a number but no zoom
        // step, and is refused.
        if (!number || std::find(GraphView::kZoomSteps.begin(), GraphView::kZoomSteps.end(), step)
                           == GraphView::kZoomSteps.end()) {
            usageError(QStringLiteral("--step takes 30, 15, 10, 6, 3, 2 or 1"));
            return std::nullopt;
        }
        view.step = step;
    }
    if (parser.isSet(QStringLiteral("channels"))) {
        // 'rpm,voltage_v' splits into two names. 'rpm' alone or 'a,b,c' has the wrong count, so
        // the loop is skipped and the check below fails. Names are trimmed, so 'rpm, voltage_v'
        // works too, and the same channel twice passes.
        const QStringList names = parser.value(QStringLiteral("channels")).split(QLatin1Char(','));
        for (int plot = 0; plot < 2 && names.size() == 2; ++plot)
            view.channels[plot] = channelRow(names[plot].trimmed());
        if (names.size() != 2 || !view.channels[0] || !view.channels[1]) {
            usageError(QStringLiteral("--channels takes LEFT,RIGHT, two of throttle, esc_temp_c, motor_temp_c, "
                                      "voltage_v, rpm"));
            return std::nullopt;
        }
    }
    return view;
}

int LogCommand::channelRow(const QString &key)
{
    // Rows run from 1 to LogChannel::kRowCount, leaving 0 free to mean no match. The comparison is
    // exact, so case must match the CSV column name.
    for (int row = 1; row <= LogChannel::kRowCount; ++row) {
        if (key == QLatin1String(LogChannel::row(row).key))
            return row;
    }
    return 0;
}

bool LogCommand::load(LogSlot &log, const QString &path)
{
    const LogSlot::LoadResult result = log.load(path);
    return reportLoad(result, path, log.errorString());
}

bool LogCommand::loadInto(GraphModel &model, int log, const QString &path)
{
    // The model keeps its own slot for each log, so the reason is read from model.log(log) after
    // loading.
    const LogSlot::LoadResult result = model.loadLog(log, path);
    return reportLoad(result, path, model.log(log).errorString());
}

bool LogCommand::reportLoad(int result, const QString &path, const QString &reason)
{
    // Only OpenFailed, TooShort and NotALog stop the command; every other load result counts as a
    // usable log.
    switch (result) {
    case LogSlot::OpenFailed:
        fail(QStringLiteral("cannot read '%1': %2").arg(path, reason));
        return false;
    case LogSlot::TooShort:
    case LogSlot::NotALog:
        fail(QStringLiteral("'%1' is not a data log: %2").arg(path, reason));
        return false;
    default:
        return true;
    }
}

bool LogCommand::writeFile(const QString &path, const QByteArray &bytes)
{
    // SafeSave::replace gives an empty string on success and the reason otherwise.
    const QString error = SafeSave::replace(path, bytes);
    if (error.isEmpty())
        return true;
    fail(QStringLiteral("cannot write '%1': %2").arg(path, error));
    return false;
}
