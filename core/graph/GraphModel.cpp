#include "core/graph/GraphModel.h"

#include "core/graph/LogHeader.h"

#include <QFile>
#include <QFileInfo>

QString GraphModel::readFileErrorText()
{
    return QStringLiteral("Read File Error!");
}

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

LogSlot::LoadResult GraphModel::loadLog(int log, const QString &path)
{
    return loadLog(log, std::make_unique<QFile>(path), path);
}

LogSlot::LoadResult GraphModel::loadLog(int log, std::unique_ptr<QIODevice> device, const QString &path)
{
    LogSlot &slot = this->log(log);
    const LogSlot::LoadResult result = slot.load(std::move(device), path);
    if (result != LogSlot::Loaded)
        return result;
    if (const auto display = LogHeader::displayTime(slot.displayCode())) {
        m_horizontalStep = display->horizontalStep;
        m_timeLabelStep = 20;
    }
    return result;
}

GraphModel::CompareResult GraphModel::compare()
{
    if (!m_logs[0].isLoaded() || !m_logs[1].isLoaded())
        return NotBothOpen;
    if (m_logs[0].displayTime() != m_logs[1].displayTime())
        return DisplayTimeDiffers;
    if (m_logs[0].recordIntervalMs() != m_logs[1].recordIntervalMs())
        return RecordIntervalDiffers;
    m_compare = 1;
    return Compared;
}

void GraphModel::closeLogs()
{
    m_logs[0].close();
    m_logs[1].close();
    m_compare = 0;
}

void GraphModel::setUpChannel(int row)
{
    m_channel = &LogChannel::row(row);
    for (int i = 0; i < 2; ++i)
        m_samples[i] = m_logs[i].samples(*m_channel);
    m_firstTimeLabel = 0;
}

void GraphModel::next()
{
    --m_firstTimeLabel;
}

PlotGeometry GraphModel::drawPlot(const PlotGeometry::Area &area, bool grid) const
{
    PlotGeometry::Setup setup;
    setup.area = area;
    setup.channel = m_channel;
    setup.horizontalStep = m_horizontalStep;
    setup.timeLabelStep = m_timeLabelStep;
    setup.firstTimeLabel = m_firstTimeLabel;
    setup.grid = grid;
    setup.traces = curvesToDraw();
    return PlotGeometry::build(setup);
}

QVector<PlotGeometry::Trace> GraphModel::curvesToDraw() const
{
    const PlotGeometry::Trace log1{m_samples[0], PlotGeometry::kLog1Colour};
    const PlotGeometry::Trace log2{m_samples[1], PlotGeometry::kLog2Colour};
    // A slot that failed to load again after a comparison is closed; its
    // old samples must not stay on the screen as if it were still loaded.
    if (m_compare) {
        QVector<PlotGeometry::Trace> traces;
        if (m_logs[0].isLoaded())
            traces.append(log1);
        if (m_logs[1].isLoaded())
            traces.append(log2);
        return traces;
    }
    if (m_logs[0].isLoaded())
        return {log1};
    if (m_logs[1].isLoaded())
        return {log2};
    return {};
}

std::array<PlotGeometry, 2> GraphModel::redraw(const std::array<PlotGeometry::Area, 2> &areas, bool grid)
{
    std::array<PlotGeometry, 2> plots;
    for (int plot = 0; plot < 2; ++plot) {
        setUpChannel(m_plotRows[plot]);
        plots[plot] = drawPlot(areas[plot], grid);
    }
    return plots;
}

void GraphModel::setPlotChannel(int plot, int row)
{
    m_plotRows[plot == 2 ? 1 : 0] = qBound(1, row, LogChannel::kRowCount);
}

QVector<QPair<int, QString>> GraphModel::planDrop(const QStringList &paths) const
{
    QStringList logs;
    for (const QString &path : paths) {
        if (QFileInfo(path).suffix().compare(QLatin1String("log"), Qt::CaseInsensitive) == 0)
            logs.append(path);
    }
    if (logs.size() >= 2)
        return {{1, logs[0]}, {2, logs[1]}};
    if (logs.isEmpty())
        return {};
    // One log at a time fills log 1, then log 2, so that two drops set up a comparison.
    const int target = m_logs[0].isLoaded() && !m_logs[1].isLoaded() ? 2 : 1;
    return {{target, logs[0]}};
}
