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

    // Shows the main window on its link and runs until the window closes.
    int run();

private:
    StartOptions m_options;
};
