/*
 * Starts the program. Help and version are answered by a console-only application first; then the
 * full application parses the same options and runs the main window.
 */
#include "app/CLumetraApp.h"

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
}

// --help and --version answer on the terminal without a display, so they
// are dealt with before the window system is opened.
void answerHelpAndVersion(int &argc, char **argv)
{
    // showHelp and showVersion print their text and end the process.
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

    // The console application is already destroyed here, since Qt allows only one application
    // object at a time.
    CLumetraApp app(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    // Parsing again on the real application lets process report unknown options and exit.
    parser.process(app);

    if (app.InitInstance())
        return app.exec();
    return 0;
}
