#pragma once

#include "core/app/StartOptions.h"

#include <QApplication>

// The application object: runs the main window and ends with it.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    void setStartOptions(const StartOptions &options) { m_options = options; }

    // Shows the main window and runs until the program ends: the window is
    // closed, the system asks the program to end (SIGTERM, SIGHUP, SIGINT)
    // or the session ends. A probe or an update still running then ends at
    // its next wait, and the link thread is joined before the window goes.
    // Returns the exit code.
    int run();

private:
    StartOptions m_options;
};
