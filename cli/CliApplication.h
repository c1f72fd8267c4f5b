#pragma once

#include <QCoreApplication>

#include <memory>

// The application object for one run of lumetra-cli. Commands work without a
// display; only "log plot" paints, so only it gets a GUI application, on the
// offscreen platform.
class CliApplication
{
public:
    static std::unique_ptr<QCoreApplication> create(int &argc, char **argv);
};
