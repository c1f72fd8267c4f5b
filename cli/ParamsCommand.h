#pragma once

#include "cli/CliCommand.h"


class ParamChoices;

// "lumetra-cli params": shows, compares and edits ESC parameter files the way
// the Parameter View window does (Read, Overwrite, Save).
class ParamsCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    ExitCode run(const QStringList &arguments) override;

private:
    ExitCode show(const QStringList &arguments);
    ExitCode set(const QStringList &given);
    ExitCode create(const QStringList &arguments);
    ExitCode diff(const QStringList &arguments);
    // Applies LABEL=CHOICE texts; false (with a message) if any is unknown.
    bool applyAssignments(const QStringList &assignments, ParamChoices &choices);
};
