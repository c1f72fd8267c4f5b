#pragma once

#include "cli/CliCommand.h"

#include <cstdio>

class GraphModel;
class LogSlot;
class QCommandLineParser;

// lumetra-cli log: a data log's settings and ranges, its samples as CSV, and
// its plots as the graph window draws them.
class LogCommand : public CliCommand
{
public:
    QString name() const override;
    QString summary() const override;
    int run(const QStringList &arguments) override;

private:
    int show(const QCommandLineParser &parser);
    int exportCsv(const QCommandLineParser &parser);
    int plot(const QCommandLineParser &parser);

    static void printUsage(FILE *out);
    static bool load(LogSlot &log, const QString &path);
    static bool loadInto(GraphModel &model, int log, const QString &path);
    static bool reportLoad(int result, const QString &path, const QString &reason);
    static bool writeFile(const QString &path, const QByteArray &bytes);
};
