/*
 * Keeps the graph window's state apart from its widgets. Every load passes through loaded, which
 * counts a change, takes the display step from the new header, restarts the shared view and ends a
 * comparison that the two headers no longer allow. shownLogs decides which slots the plots draw,
 * and setupOf combines that choice with the view and a plot's channel into the setup that
 * PlotGeometry builds plots and readouts from. plotsKey joins the change count with the view's
 * state so a window can tell when it must paint again.
 */
#include "core/graph/GraphModel.h"

#include "core/graph/GraphLayout.h"
#include "core/graph/LogHeader.h"

#include <QFileInfo>

QString GraphModel::readFileErrorText()
{
    return QStringLiteral("Read File Error!");
}

// Compared gives an empty string, so there is nothing to show.
QString GraphModel::compareMessage(CompareResult result)
{
    switch (result) {
    case NotBothOpen:
        return QStringLiteral("Please make sure the two file has been opened!");
    case DisplayTimeDiffers:
        return QStringLiteral("The Display Time Error!");
    case RecordIntervalDiffers:
        return QStringLiteral("The Record Interval Time Error!");
    case Compared:
        break;
    }
    return QString();
}

QString GraphModel::loadFailureText(LogSlot::LoadResult result, const LogSlot &slot)
{
    if (result == LogSlot::OpenFailed)
        return readFileErrorText();
    // The file opened but was refused, so the slot's own error string says why.
    return QStringLiteral("%1 is not a data log: %2.").arg(QFileInfo(slot.path()).fileName(), slot.errorString());
}

// m_view takes m_horizontalStep's default of 30. This works because m_horizontalStep is declared
// before m_view and is therefore set first.
GraphModel::GraphModel()
    : m_view(GraphLayout::plotArea(1).width(), m_horizontalStep)
{
}

LogSlot::LoadResult GraphModel::loadLog(int log, const QString &path)
{
    return loaded(log, this->log(log).load(path));
}

LogSlot::LoadResult GraphModel::loadLog(int log, std::unique_ptr<QIODevice> device, const QString &path)
{
    return loaded(log, this->log(log).load(std::move(device), path));
}

LogSlot::LoadResult GraphModel::loaded(int log, LogSlot::LoadResult result)
{
    // Counted even when the load fails, since a failed load can leave its slot closed, and the
    // plots must then be drawn again.
    ++m_changes;
    if (result != LogSlot::Loaded)
        return result;
    const LogSlot &slot = this->log(log);
    // A display code that the header table does not know keeps the previous step.
    if (const auto display = LogHeader::displayTime(slot.displayCode()))
        m_horizontalStep = display->horizontalStep;
    m_view.reset(m_horizontalStep);
    const CompareResult check = settingsCheck();
    // NotBothOpen leaves the flag set; shownLogs then draws only the slots that are loaded.
    if (check == DisplayTimeDiffers || check == RecordIntervalDiffers)
        m_compare = 0;
    return result;
}

GraphModel::CompareResult GraphModel::settingsCheck() const
{
    if (!m_logs[0].isLoaded() || !m_logs[1].isLoaded())
        return NotBothOpen;
    if (m_logs[0].displayTime() != m_logs[1].displayTime())
        return DisplayTimeDiffers;
    if (m_logs[0].recordIntervalMs() != m_logs[1].recordIntervalMs())
        return RecordIntervalDiffers;
    return Compared;
}

GraphModel::CompareResult GraphModel::compare()
{
    const CompareResult result = settingsCheck();
    if (result != Compared)
        return result;
    // The flag is set only once both logs are open with the same display time and record interval.
    m_compare = 1;
    ++m_changes;
    return Compared;
}

void GraphModel::closeLogs()
{
    m_logs[0].close();
    m_logs[1].close();
    m_compare = 0;
    m_view.reset(m_horizontalStep);
    m_pointer.reset();
    ++m_changes;
}

std::optional<int> GraphModel::cursorSample() const
{
    if (!m_pointer || shownLogs().isEmpty())
        return std::nullopt;
    return m_view.sampleAt(*m_pointer);
}

std::array<PlotGeometry, 2> GraphModel::redraw(const Areas &areas, bool grid, const PlotGeometry::Look &look) const
{
    // Both plots share one view and the same shown logs; only their channel and area differ.
    return {PlotGeometry::build(setupOf(1, areas[0], grid, look)),
            PlotGeometry::build(setupOf(2, areas[1], grid, look))};
}

std::optional<std::array<PlotGeometry::Readout, 2>> GraphModel::readout(const Areas &areas,
                                                                        const PlotGeometry::Look &look) const
{
    const std::optional<int> sample = cursorSample();
    if (!sample)
        return std::nullopt;
    // Readouts are built without the grid, at the same sample in both plots.
    return std::array<PlotGeometry::Readout, 2>{PlotGeometry::readout(setupOf(1, areas[0], false, look), *sample),
                                                PlotGeometry::readout(setupOf(2, areas[1], false, look), *sample)};
}

std::optional<qint32> GraphModel::recordIntervalMs() const
{
    const QVector<int> shown = shownLogs();
    if (shown.isEmpty())
        return std::nullopt;
    // The log's own code, not what an earlier log left in the slot: its
    // times must be those that lumetra-cli's export gives.
    return LogHeader::recordIntervalMs(log(shown.first()).intervalCode());
}

QVector<int> GraphModel::shownLogs() const
{
    // A slot that failed to load again after a comparison is closed; its
    // old samples must not stay on the screen as if it were still loaded.
    if (m_compare) {
        // While comparing, each loaded slot is drawn, 1 before 2.
        QVector<int> logs;
        for (int log = 1; log <= 2; ++log) {
            if (this->log(log).isLoaded())
                logs.append(log);
        }
        return logs;
    }
    // Without a comparison one log is drawn: slot 1 if it is loaded, else slot 2.
    if (m_logs[0].isLoaded())
        return {1};
    if (m_logs[1].isLoaded())
        return {2};
    return {};
}

PlotGeometry::Setup GraphModel::setupOf(int plot, const PlotGeometry::Area &area, bool grid,
                                        const PlotGeometry::Look &look) const
{
    PlotGeometry::Setup setup(area, m_view, look);
    setup.channel = &LogChannel::row(plotChannel(plot));
    setup.recordIntervalMs = recordIntervalMs();
    setup.grid = grid;
    for (int log : shownLogs()) {
        // Each trace carries its log's number and colour, so a log looks the same in both plots.
        setup.traces.append({log, this->log(log).samples(*setup.channel), PlotGeometry::logColour(log)});
    }
    return setup;
}

void GraphModel::setPlotChannel(int plot, int row)
{
    // Any plot number other than 2 sets plot 1, and the row is clamped to 1..5, so 9 becomes 5.
    m_plotRows[plot == 2 ? 1 : 0] = qBound(1, row, LogChannel::kRowCount);
    ++m_changes;
}

GraphModel::PlotsKey GraphModel::plotsKey(bool grid) const
{
    // m_changes covers logs, comparison and channels; the rest is the view's position and zoom.
    return {m_changes, m_view.step(), m_view.isFitted(), m_view.firstSample(), grid};
}

QVector<QPair<int, QString>> GraphModel::planDrop(const QStringList &paths) const
{
    QStringList logs;
    for (const QString &path : paths) {
        // The suffix check ignores case, so "A.LOG" counts and every other file is ignored.
        if (QFileInfo(path).suffix().compare(QLatin1String("log"), Qt::CaseInsensitive) == 0)
            logs.append(path);
    }
    // The first two logs, in the order given, fill slots 1 and 2, and any further logs are
    // ignored.
    if (logs.size() >= 2)
        return {{1, logs[0]}, {2, logs[1]}};
    if (logs.isEmpty())
        return {};
    // One log at a time fills log 1, then log 2, so that two drops set up a comparison.
    const int target = m_logs[0].isLoaded() && !m_logs[1].isLoaded() ? 2 : 1;
    // For example, with slot 1 loaded and slot 2 empty, the log goes to 2; with both loaded it
    // replaces log 1.
    return {{target, logs[0]}};
}
