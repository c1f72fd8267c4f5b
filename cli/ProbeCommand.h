/*
 * Declares the probe command, which finds a device and prints its firmware version.
 */
#pragma once

#include "cli/CliCommand.h"

class ProbeCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    ExitCode run(const QStringList &arguments) override;
};
