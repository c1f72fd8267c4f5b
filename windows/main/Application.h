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

    // Runs the main window until it closes; false ends the program then.
    bool InitInstance();

private:
    StartOptions m_options;
};
