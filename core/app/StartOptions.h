#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program at start-up.
struct StartOptions {
    // Used for every device kind instead of looking for the device.
    QString port;
    bool openParams = false;
    QString paramsFile;
    bool openGraph = false;
    QStringList logs;
};
