#pragma once

#include "cli/ExitCode.h"

#include <QString>
#include <QStringList>

// One sub-command of lumetra-cli ("probe", "update", "params", ...).
class CliCommand
{
public:
    virtual ~CliCommand();

    virtual QString name() const = 0;
    // One line for the command list of --help.
    virtual QString summary() const = 0;
    // Runs with the arguments after the command's name.
    virtual ExitCode run(const QStringList &arguments) = 0;
};
