#pragma once

#include "core/graph/LogSlot.h"
#include "core/graph/PlotGeometry.h"

#include <QPair>
#include <QStringList>

#include <array>

// What the graph window knows and decides, without the window: the two log
// slots, the compare flag, the plot state that a redraw sets up channel by
// channel, and which channel each plot shows.
class GraphModel
{
public:
    enum CompareResult { Compared, NotBothOpen, DisplayTimeDiffers, RecordIntervalDiffers };

    static QString readFileErrorText();
    static QString compareMessage(CompareResult result);

    // log is 1 or 2. A loaded header sets the step of both plots.
    LogSlot::LoadResult loadLog(int log, const QString &path);
    LogSlot::LoadResult loadLog(int log, std::unique_ptr<QIODevice> device, const QString &path);
    CompareResult compare();
    // The window's clean-up: both logs closed, the comparison undone.
    void closeLogs();

    // Takes the row's samples of each loaded log and its scales.
    void setUpChannel(int row);
    void next();
    PlotGeometry drawPlot(const PlotGeometry::Area &area, bool grid) const;
    // Plot 1 then plot 2, each with its own channel set up first.
    std::array<PlotGeometry, 2> redraw(const std::array<PlotGeometry::Area, 2> &areas, bool grid);

    // Plot 1 starts on throttle, plot 2 on ESC temperature.
    void setPlotChannel(int plot, int row);
    int plotChannel(int plot) const { return m_plotRows[plot == 2 ? 1 : 0]; }

    // Dropped files: the logs among them and the slot each one goes to.
    QVector<QPair<int, QString>> planDrop(const QStringList &paths) const;

    LogSlot &log(int log) { return m_logs[log == 2 ? 1 : 0]; }
    const LogSlot &log(int log) const { return m_logs[log == 2 ? 1 : 0]; }
    bool isCompared() const { return m_compare != 0; }
    qint32 horizontalStep() const { return m_horizontalStep; }
    qint32 timeLabelStep() const { return m_timeLabelStep; }
    qint32 firstTimeLabel() const { return m_firstTimeLabel; }
    const LogChannel &channel() const { return *m_channel; }

private:
    QVector<PlotGeometry::Trace> curvesToDraw() const;

    std::array<LogSlot, 2> m_logs;
    qint32 m_compare = 0;
    const LogChannel *m_channel = &LogChannel::row(1);
    std::array<QVector<int>, 2> m_samples;
    // Before any log is loaded the plots still draw their frames and labels:
    // they use the step of the shortest display time, 14 columns of 30 pixels.
    qint32 m_horizontalStep = 30;
    qint32 m_timeLabelStep = 20;
    qint32 m_firstTimeLabel = 0;
    std::array<int, 2> m_plotRows{1, 2};
};
