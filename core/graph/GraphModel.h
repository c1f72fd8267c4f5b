#pragma once

#include "core/graph/GraphView.h"
#include "core/graph/LogSlot.h"
#include "core/graph/PlotGeometry.h"

#include <QPair>
#include <QStringList>

#include <array>
#include <optional>

// What the graph window knows and decides, without the window: the two log
// slots, the compare flag, the view both plots share, where the pointer
// stands over them, and which channel each plot shows.
class GraphModel
{
public:
    enum CompareResult { Compared, NotBothOpen, DisplayTimeDiffers, RecordIntervalDiffers };
    using Areas = std::array<PlotGeometry::Area, 2>;

    static QString readFileErrorText();
    static QString compareMessage(CompareResult result);
    // What a window says when a log fails to load: "Read File Error!" for a
    // file it cannot open, else that the file, named without its folder, is
    // no data log and why.
    static QString loadFailureText(LogSlot::LoadResult result, const LogSlot &slot);

    GraphModel();

    // log is 1 or 2. A loaded header sets the step of both plots, and the
    // view starts again at that step from the first sample. A log recorded
    // otherwise than the other one ends a comparison: the plots never lay
    // logs together that Compare would refuse.
    LogSlot::LoadResult loadLog(int log, const QString &path);
    LogSlot::LoadResult loadLog(int log, std::unique_ptr<QIODevice> device, const QString &path);
    // Whether the logs can be laid over each other, the flag untouched.
    CompareResult settingsCheck() const;
    CompareResult compare();
    // The window's clean-up: both logs closed, the comparison undone, the
    // view back at the step of the log loaded last.
    void closeLogs();

    GraphView &view() { return m_view; }
    const GraphView &view() const { return m_view; }
    void next() { m_view.next(); }
    // x in pixels from either plot's left edge; none once the pointer leaves them.
    void setPointer(std::optional<int> x) { m_pointer = x; }
    // The sample under the pointer, none while it is off the plots or no log is shown.
    std::optional<int> cursorSample() const;

    // All that the plots drawn by redraw depend on besides their areas and
    // look: while it stays the same, a window may show what it painted last.
    struct PlotsKey {
        quint64 changes = 0;
        int step = 0;
        bool fitted = false;
        int firstSample = 0;
        bool grid = false;

        bool operator==(const PlotsKey &o) const
        {
            return changes == o.changes && step == o.step && fitted == o.fitted && firstSample == o.firstSample
                   && grid == o.grid;
        }
        bool operator!=(const PlotsKey &o) const { return !(*this == o); }
    };
    PlotsKey plotsKey(bool grid) const;

    std::array<PlotGeometry, 2> redraw(const Areas &areas, bool grid,
                                       const PlotGeometry::Look &look = PlotGeometry::Look()) const;
    // The cursor in both plots at the sample under the pointer.
    std::optional<std::array<PlotGeometry::Readout, 2>>
    readout(const Areas &areas, const PlotGeometry::Look &look = PlotGeometry::Look()) const;

    // Plot 1 starts on throttle, plot 2 on ESC temperature.
    void setPlotChannel(int plot, int row);
    int plotChannel(int plot) const { return m_plotRows[plot == 2 ? 1 : 0]; }

    // Dropped files: the logs among them and the slot each one goes to.
    QVector<QPair<int, QString>> planDrop(const QStringList &paths) const;

    LogSlot &log(int log) { return m_logs[log == 2 ? 1 : 0]; }
    const LogSlot &log(int log) const { return m_logs[log == 2 ? 1 : 0]; }
    bool isCompared() const { return m_compare != 0; }
    // The step the header of the log loaded last asks for.
    qint32 horizontalStep() const { return m_horizontalStep; }
    // The record interval of the logs the plots show.
    std::optional<qint32> recordIntervalMs() const;
    // The logs the plots draw, 1 and 2, in the order they are drawn.
    QVector<int> shownLogs() const;

private:
    // What a load changes besides its slot: the step, the view, the comparison.
    LogSlot::LoadResult loaded(int log, LogSlot::LoadResult result);
    PlotGeometry::Setup setupOf(int plot, const PlotGeometry::Area &area, bool grid,
                                const PlotGeometry::Look &look) const;

    std::array<LogSlot, 2> m_logs;
    qint32 m_compare = 0;
    // Before any log is loaded the plots still draw their frames and labels:
    // they use the step of the shortest display time, 14 columns of 30 pixels.
    qint32 m_horizontalStep = 30;
    GraphView m_view;
    std::optional<int> m_pointer;
    std::array<int, 2> m_plotRows{1, 2};
    // Counts the changes of logs, comparison and channels, for PlotsKey.
    quint64 m_changes = 0;
};
