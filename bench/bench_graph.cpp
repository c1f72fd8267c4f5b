// Times repaints of the graph window with two compared logs, the grid and
// the cursor on (the heaviest case: step 1, 445 points a curve, a grid line
// on every sample): the whole window with the plots as they were painted,
// the band a pointer move repaints, and the whole window after each view
// change, where the plots are worked out and painted again. Then
// lumetra-cli's "log export" as a user runs it.
//   build/bench/bench_graph [PAINTS] [EXPORTS]
#include "windows/graph/GraphWindow.h"
#include "core/graph/GraphLayout.h"
#include "render/GraphPainter.h"
#include "core/graph/LogCsv.h"
#include "support/LogFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
struct Figures
{
    double median;
    double p95;
};

Figures figuresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

template<typename Step>
Figures timeEach(int count, Step step)
{
    std::vector<double> ms;
    ms.reserve(size_t(count));
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        step();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return figuresOf(ms);
}

void print(const char *what, int count, const Figures &f)
{
    std::printf("%-52s median %8.3f ms   p95 %8.3f ms   (%d runs)\n", what, f.median, f.p95, count);
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int paints = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int exports = argc > 2 ? std::max(1, atoi(argv[2])) : 30;

    QTemporaryDir dir;
    const QString log1 = LogFixture(0, 7)
                             .fill(LogFixture::Throttle, [](int k) { return 40 + k % 30; })
                             .fill(LogFixture::EscTemperature, [](int k) { return 30 + k / 10; })
                             .fill(LogFixture::Voltage, [](int k) { return 740 - k / 4; })
                             .fill(LogFixture::Speed, [](int k) { return 1500 + 10 * k; })
                             .writeTo(dir.path(), "one.log");
    const QString log2 = LogFixture(0, 7)
                             .fill(LogFixture::Throttle, [](int k) { return 60 - k % 25; })
                             .fill(LogFixture::EscTemperature, [](int k) { return 35 + k / 12; })
                             .writeTo(dir.path(), "two.log");

    GraphWindow dlg;
    dlg.loadLog(1, log1);
    dlg.loadLog(2, log2);
    dlg.findChild<QAbstractButton *>("1057")->click();
    dlg.findChild<QCheckBox *>("1060")->setChecked(true);
    dlg.show();
    QCoreApplication::processEvents();
    const QPoint overPlot(39 + 200, 150);
    QMouseEvent move(QEvent::MouseMove, overPlot, dlg.mapToGlobal(overPlot), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &move);

    print("window repaint, two logs, grid and cursor on", paints, timeEach(paints, [&dlg] { dlg.repaint(); }));
    // What a pointer move repaints: the band of the plots and the readouts above them.
    const QRect band(0, 68 - 22, dlg.width(), 229 + 22);
    print("cursor move: the plots' band repainted", paints, timeEach(paints, [&] {
              QCoreApplication::sendEvent(&dlg, &move);
              dlg.repaint(band);
          }));
    // Next moves the view between its two pages at one pixel a sample.
    print("window repaint after each Next, grid and cursor on", paints, timeEach(paints, [&dlg] {
              dlg.model().next();
              dlg.repaint();
          }));

    QImage image(GraphLayout::clientSize(), QImage::Format_RGB32);
    const std::array<PlotGeometry::Area, 2> areas{GraphLayout::plotArea(1), GraphLayout::plotArea(2)};
    const PlotGeometry::Look look = GraphPainter::look(dlg.palette().color(QPalette::Window));
    print("plots alone: work out and paint into an image", paints, timeEach(paints, [&] {
              QPainter painter(&image);
              GraphPainter::paintPlots(painter, dlg.model().redraw(areas, true, look));
              const auto readout = dlg.model().readout(areas, look);
              for (const PlotGeometry::Readout &plot : *readout)
                  GraphPainter::paintReadout(painter, plot);
          }));

    LogSlot slot;
    slot.load(log1);
    print("export alone: read and format the CSV in process", paints,
          timeEach(paints, [&slot] { LogCsv::of(slot); }));

    const QString csv = dir.filePath("one.csv");
    const auto runCli = [](const QStringList &arguments) {
        QProcess cli;
        cli.start(QStringLiteral(LUMETRA_CLI), arguments);
        cli.waitForFinished(30000);
    };
    print("lumetra-cli log export (whole process)", exports,
          timeEach(exports, [&] { runCli({"log", "export", log1, "-o", csv}); }));
    print("lumetra-cli --version (process start alone)", exports,
          timeEach(exports, [&] { runCli({"--version"}); }));
    return 0;
}
