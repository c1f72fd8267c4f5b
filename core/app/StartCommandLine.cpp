/*
 * Builds a QCommandLineParser with the program's own options and Qt's, parses the arguments once
 * in the constructor, and keeps either an answer to print or the start options. A parse failure
 * gives an error line with status 2, --help the help text and --version the name and version, each
 * leaving the options at their defaults. Otherwise startOptions() copies --port, --params, --graph
 * and the positional files into StartOptions. The checks run in order, so a parse error wins over
 * help, and "--help --version" prints help.
 */
#include "core/app/StartCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
// Exit status for a command line the parser rejects; any non-zero value also makes answerIsError()
// true.
constexpr int kUsageError = 2;

// Qt's own options, which QApplication takes out of the command line once it
// is made. They are known here only so that they are not taken for mistakes.
void acceptQtOptions(QCommandLineParser &parser)
{
    // These take a value, so the parser also consumes the word after them, as in "-platform
    // offscreen"; declared without one, "offscreen" would be taken as a positional file.
    const char *const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "qwindowgeometry", "geometry", "qwindowtitle", "title",
                                     "qwindowicon", "icon", "display", "name", "session",
                                     "style", "stylesheet", "qmljsdebugger"};
    // Flags take no value, so a word after them stays a positional argument.
    const char *const flags[] = {"reverse", "widgetcount", "testability", "sync"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        // Hidden so that the help text lists only the program's own options.
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Firmware updates for the ESC's program card and expansion unit, the ESC's\n"
        "parameter files and its data logs."));
    // Qt's options are written with one dash, "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all would promise Qt's options, which
    // only a QApplication can list.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                      QStringLiteral("Displays help on commandline options.")});
    // Registers the version option; the constructor looks it up by the name "version" and writes
    // the answer itself.
    parser.addVersionOption();
    // An empty value() later means no port was given.
    parser.addOption({QStringLiteral("port"),
                      QStringLiteral("Use this serial port for every device kind instead of looking for the device "
                                     "(a device the host names unusually, or lumetra-sim)."),
                      QStringLiteral("path")});
    parser.addOption({QStringLiteral("params"),
                      QStringLiteral("Open the Parameter View window at start-up, with the parameter file given "
                                     "as argument made current and read.")});
    parser.addOption({QStringLiteral("graph"),
                      QStringLiteral("Open the Graph window at start-up, with up to two data logs given as "
                                     "arguments loaded as log 1 and log 2.")});
    // Only describes the files in the help text; the parser accepts any number of them, and
    // startOptions() decides which are used.
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("With --params: a parameter file (*.esc). With --graph: one or two "
                                                "data logs (*.log)."),
                                 QStringLiteral("[files...]"));
    // Without these, a Qt option such as "-platform" would be an unknown option and parse() would
    // fail with status 2.
    acceptQtOptions(parser);
}

// Files are used only with the flag that asks for them. With both --params and --graph, the first
// file becomes the parameter file and also log 1. Example: "--graph a.log b.log c.log" gives logs
// a.log and b.log, and c.log is ignored.
StartOptions startOptions(const QCommandLineParser &parser)
{
    StartOptions options;
    options.port = parser.value(QStringLiteral("port"));
    options.openParams = parser.isSet(QStringLiteral("params"));
    options.openGraph = parser.isSet(QStringLiteral("graph"));
    const QStringList files = parser.positionalArguments();
    // --params without a file leaves paramsFile empty.
    if (options.openParams && !files.isEmpty())
        options.paramsFile = files.constFirst();
    if (options.openGraph)
        options.logs = files.mid(0, 2);
    return options;
}
}

StartCommandLine::StartCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    describeOptions(parser);
    if (!parser.parse(arguments)) {
        // The parser's error is prefixed with the program's name and ends in a newline; m_options
        // stays at its defaults.
        m_answer = QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), parser.errorText());
        m_exitCode = kUsageError;
    } else if (parser.isSet(QStringLiteral("help"))) {
        // Help and version leave m_exitCode at 0; the non-empty answer alone makes startsWindows()
        // false.
        m_answer = parser.helpText();
    } else if (parser.isSet(QStringLiteral("version"))) {
        m_answer = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                 QCoreApplication::applicationVersion());
    } else {
        m_options = startOptions(parser);
    }
}
