#pragma once

#include "cli/CliCommand.h"

class ParamChoices;

// "lumetra-cli params": shows and edits ESC parameter files the way the
// Parameter View window does (Read, Overwrite, Save).
class ParamsCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    int run(const QStringList &arguments) override;

private:
    int show(const QStringList &arguments);
    int set(const QStringList &given);
    int create(const QStringList &arguments);
    // Applies LABEL=CHOICE texts; false (with a message) if any is unknown.
    bool applyAssignments(const QStringList &assignments, ParamChoices &choices);
};
