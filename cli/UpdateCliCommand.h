#pragma once

#include "cli/CliCommand.h"

// lumetra-cli update: the window's Update command from a terminal.
class UpdateCliCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    ExitCode run(const QStringList &arguments) override;
};
