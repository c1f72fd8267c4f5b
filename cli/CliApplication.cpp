/*
 * Picks the Qt application object from argv alone; the platform variable is set before
 * QGuiApplication is built, which reads it then.
 */
#include "cli/CliApplication.h"

#include <QGuiApplication>

std::unique_ptr<QCoreApplication> CliApplication::create(int &argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "log") == 0 && qstrcmp(argv[2], "plot") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}
