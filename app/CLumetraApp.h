#pragma once

#include <QApplication>

// The application object: runs the main window and ends with it.
class CLumetraApp : public QApplication
{
    Q_OBJECT
public:
    CLumetraApp(int &argc, char **argv);

    // Runs the main window until it closes; false ends the program then.
    bool InitInstance();
};
