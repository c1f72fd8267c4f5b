#pragma once

#include "cli/CliCommand.h"

#include <QList>

struct PortInfo;

class PortsCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    ExitCode run(const QStringList &arguments) override;

    // What the command prints for these ports: for each, a line with its
    // name, USB ids, serial number and description, and one with the kinds it
    // matches, or for a port that matches none, what the kinds look for.
    static QString report(const QList<PortInfo> &ports);
};
