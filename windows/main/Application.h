#pragma once

#include "core/app/StartOptions.h"

#include <QApplication>

class LinkThread;
class MainWindow;

// The application object: runs the main window and ends with it.
class Application : public QApplication
{
    Q_OBJECT
public:
    // How long the end waits for the link thread once its waits are cut
    // short. A thread still running then is held in a call no cancellation
    // reaches, and the program ends without it.
    static constexpr int kLinkEndBoundMs = 1500;

    Application(int &argc, char **argv);

    void setStartOptions(const StartOptions &options) { m_options = options; }

    // Shows the main window and runs until the program ends: the window is
    // closed, the system asks the program to end (SIGTERM, SIGHUP, SIGINT)
    // or the session ends, whatever window or message box is open. A probe
    // or an update still running then ends at its next wait, and the link
    // thread is joined before the window goes. Returns the exit code.
    int run();
    // The same on a link of the caller's (tests: ports that never return).
    // Should the link thread not end within kLinkEndBoundMs, the process
    // ends there, with status 1.
    int run(LinkThread &link);

private:
    void openStartWindows(MainWindow &window);
    [[noreturn]] static void endWithoutLink();

    StartOptions m_options;
};
