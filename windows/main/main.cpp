#include "windows/main/CLumetraApp.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Firmware updates for the ESC's program card and expansion unit, "
        "the ESC's parameter files and its data logs."));
    parser.addHelpOption();
    parser.addVersionOption();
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
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("With --params: a parameter file (*.esc). With --graph: one or two "
                                                "data logs (*.log)."),
                                 QStringLiteral("[files...]"));
}

StartOptions startOptions(const QCommandLineParser &parser)
{
    StartOptions options;
    options.port = parser.value(QStringLiteral("port"));
    options.openParams = parser.isSet(QStringLiteral("params"));
    options.openGraph = parser.isSet(QStringLiteral("graph"));
    const QStringList files = parser.positionalArguments();
    if (options.openParams && !files.isEmpty())
        options.paramsFile = files.constFirst();
    if (options.openGraph)
        options.logs = files.mid(0, 2);
    return options;
}

// --help and --version answer on the terminal without a display, so they
// are dealt with before the window system is opened.
void answerHelpAndVersion(int &argc, char **argv)
{
    QCoreApplication console(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.parse(console.arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}
}

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("lumetra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));
    answerHelpAndVersion(argc, argv);

    CLumetraApp app(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);
    app.setStartOptions(startOptions(parser));

    return app.run();
}
