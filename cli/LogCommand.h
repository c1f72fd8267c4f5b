#pragma once

#include "cli/CliCommand.h"

#include <array>
#include <optional>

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
    ExitCode run(const QStringList &arguments) override;

private:
    // The plots' view as the plot options give it; channels are rows 1 to 5.
    struct PlotView
    {
        std::array<int, 2> channels{1, 2};
        int from = 0;
        std::optional<int> step;
        bool fit = false;
    };

    ExitCode show(const QCommandLineParser &parser);
    ExitCode exportCsv(const QCommandLineParser &parser);
    ExitCode plot(const QCommandLineParser &parser);

    // Reports what is wrong with the plot options; none then.
    static std::optional<PlotView> plotView(const QCommandLineParser &parser);
    // The row of a channel named as in the CSV's columns; 0 for none.
    static int channelRow(const QString &key);
    static void printUsage();
    static bool load(LogSlot &log, const QString &path);
    static bool loadInto(GraphModel &model, int log, const QString &path);
    static bool reportLoad(int result, const QString &path, const QString &reason);
    static bool writeFile(const QString &path, const QByteArray &bytes);
};
