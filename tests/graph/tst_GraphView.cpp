#include "core/common/Contrast.h"
#include "core/graph/GraphLayout.h"
#include "core/graph/GraphModel.h"
#include "core/graph/GraphView.h"
#include "core/graph/PlotScale.h"
#include "core/graph/TimeAxis.h"
#include "support/LogFixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The plots of the window are 445 pixels wide and 229 high, from (39, 68)
// and (535, 68).
constexpr int kWidth = 445;
constexpr int kHeight = 229;
constexpr int kBottom = 297;

// Label texts as the 11-pixel face sets digits: 6 pixels each.
int digitWidth(const QString &text)
{
    return 6 * int(text.size());
}

GraphView viewAt(int step, int first = 0)
{
    GraphView view(kWidth, step);
    view.showFrom(first, step);
    return view;
}

QString labelsText(const QVector<TimeAxis::Label> &labels)
{
    QStringList parts;
    for (const TimeAxis::Label &label : labels)
        parts << QStringLiteral("%1@%2").arg(label.text).arg(label.x);
    return parts.join(QLatin1Char(' '));
}

QVector<int> firstSamplesAfterNext(GraphView view, int presses)
{
    QVector<int> firsts;
    for (int i = 0; i < presses; ++i) {
        view.next();
        firsts << view.firstSample();
    }
    return firsts;
}

QStringList textsOf(const QVector<PlotGeometry::Label> &labels)
{
    QStringList texts;
    for (const PlotGeometry::Label &label : labels)
        texts << label.text;
    return texts;
}
}

class tst_GraphView : public QObject
{
    Q_OBJECT

private slots:
    void timeLabelsPerIntervalCode_data();
    void timeLabelsPerIntervalCode();
    void aLoadedLogLabelsItsOwnSeconds();

    void scaleStepForTheHighestSample_data();
    void scaleStepForTheHighestSample();

    void nextPagesThroughTheLogAndWraps_data();
    void nextPagesThroughTheLogAndWraps();
    void zoomStepsAndFit_data();
    void zoomStepsAndFit();
    void zoomKeepsTheSampleUnderThePointer();
    void wheelPartsAddUpToANotch();
    void dragPansWithinTheLog();
    void samplesAndPixelsOfAFittedLog();
    void aNewLogStartsAtItsOwnStepFromTheFirstSample();

    void readoutOfAHandWrittenLog_data();
    void readoutOfAHandWrittenLog();
    void readoutWithoutARecordInterval();
    void statisticsOfEachShownLog();

    void contrastRatios_data();
    void contrastRatios();
    void unreadableColoursTakeTheNearestReadableShade_data();
    void unreadableColoursTakeTheNearestReadableShade();

private:
    QTemporaryDir m_dir;
};

void tst_GraphView::timeLabelsPerIntervalCode_data()
{
    QTest::addColumn<int>("intervalMs"); // 0: the header's code is unknown
    QTest::addColumn<int>("step");       // 0: the whole log fitted
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("labels"); // text@x, x from the plot's left edge

    // 20 samples apart, 60 pixels at 3 a sample; each text centred on its sample.
    QTest::newRow("50 ms") << 50 << 3 << 0 << "0@-3 1@57 2@117 3@177 4@237 5@297 6@357 7@417";
    QTest::newRow("100 ms: sample 20 reads 2") << 100 << 3 << 0 << "0@-3 2@57 4@117 6@177 8@237 10@294 12@354 14@414";
    QTest::newRow("200 ms") << 200 << 3 << 0 << "0@-3 4@57 8@117 12@174 16@234 20@294 24@354 28@414";
    QTest::newRow("500 ms") << 500 << 3 << 0 << "0@-3 10@54 20@114 30@174 40@234 50@294 60@354 70@414";
    QTest::newRow("1000 ms") << 1000 << 3 << 0
                             << "0@-3 20@54 40@114 60@174 80@234 100@291 120@351 140@411";
    QTest::newRow("2000 ms: sample 20 reads 40") << 2000 << 3 << 0
                                                 << "0@-3 40@54 80@114 120@171 160@231 200@291 240@351 280@411";
    // Panned to sample 30: the first label is sample 40's, 30 pixels in.
    QTest::newRow("from sample 30") << 100 << 3 << 30 << "4@27 6@87 8@147 10@204 12@264 14@324 16@384";
    // 20 pixels apart: "40" and "80" leave 8 pixels, "120" and "160" only 2,
    // so every 40 samples; 880 at sample 440 would run into "T(sec)".
    QTest::newRow("one pixel a sample at 2000 ms: fewer labels")
        << 2000 << 1 << 0 << "0@-3 80@34 160@71 240@111 320@151 400@191 480@231 560@271 640@311 720@351 800@391";
    // 512 samples in 445 pixels: 20 samples are 17 pixels, too close for "10"
    // beside "12"; 40 samples are 34 or 35.
    QTest::newRow("whole log at 100 ms")
        << 100 << 0 << 0
        << "0@-3 4@31 8@66 12@98 16@133 20@167 24@202 28@237 32@272 36@306 40@341 44@376 48@411";
    QTest::newRow("unknown interval: only time 0 is known") << 0 << 3 << 0 << "0@-3";
    QTest::newRow("unknown interval, panned") << 0 << 3 << 30 << "";
}

void tst_GraphView::timeLabelsPerIntervalCode()
{
    QFETCH(int, intervalMs);
    QFETCH(int, step);
    QFETCH(int, first);
    QFETCH(QString, labels);

    GraphView view = viewAt(step ? step : 1, first);
    if (!step)
        view.fit();
    const std::optional<qint32> interval = intervalMs ? std::optional<qint32>(intervalMs) : std::nullopt;
    QCOMPARE(labelsText(TimeAxis::labels(view, interval, kWidth + 1, digitWidth)), labels);
}

// A 2000 ms log at 2 pixels a sample: the label under sample 20, 40 pixels
// in, reads 40 seconds, on both plots.
void tst_GraphView::aLoadedLogLabelsItsOwnSeconds()
{
    GraphModel model;
    QCOMPARE(model.loadLog(2, LogFixture(5, 3).writeTo(m_dir.path(), "slow.log")), LogSlot::Loaded);
    QCOMPARE(model.recordIntervalMs(), 2000);
    for (const PlotGeometry &plot : model.redraw({GraphLayout::plotArea(1), GraphLayout::plotArea(2)}, false)) {
        QVERIFY(plot.labels.contains(
            {QStringLiteral("40"), QPoint(plot.area.left + 40 - 6, kBottom + 2), plot.labels.first().colour}));
    }
}

void tst_GraphView::scaleStepForTheHighestSample_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("highest"); // -1: no sample shown
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("highestY"); // where the highest sample stands; the top edge is at 68

    const QStringList own{"16", "32", "48", "64"};
    QTest::newRow("throttle, none shown: own scale") << 1 << -1 << own << 0;
    // 76 · 48 = 3648 fits 229 · 16 = 3664.
    QTest::newRow("76 °C fits the own scale") << 2 << 76 << own << 69;
    QTest::newRow("77 °C takes 20 a label") << 2 << 77 << QStringList{"20", "40", "60", "80"} << 112;
    // A grown scale keeps its highest sample 6 pixels or more under the top edge.
    QTest::newRow("92 °C still fits 20 a label") << 3 << 92 << QStringList{"20", "40", "60", "80"} << 76;
    QTest::newRow("93 °C takes 25: 20 would leave 5 pixels") << 3 << 93 << QStringList{"25", "50", "75", "100"}
                                                               << 118;
    QTest::newRow("255 takes 60") << 1 << 255 << QStringList{"60", "120", "180", "240"} << 93;
    // Voltage and speed scale to their data: 30 pixels a label.
    QTest::newRow("1S pack, 4.20 V: 0.6 V a label")
        << 4 << 420 << QStringList{"0.6", "1.2", "1.8", "2.4", "3", "3.6", "4.2"} << 87;
    QTest::newRow("7.40 V: 1 V a label") << 4 << 740 << QStringList{"1", "2", "3", "4", "5", "6", "7"} << 75;
    QTest::newRow("2S pack, 8.40 V: 1.5 V a label")
        << 4 << 840 << QStringList{"1.5", "3", "4.5", "6", "7.5", "9", "10.5"} << 129;
    QTest::newRow("3S pack, 12.60 V: 2 V a label")
        << 4 << 1260 << QStringList{"2", "4", "6", "8", "10", "12", "14"} << 108;
    QTest::newRow("15000 rpm: 2.5 thousand a label")
        << 5 << 1500 << QStringList{"2.5", "5", "7.5", "10", "12.5", "15", "17.5"} << 117;
    QTest::newRow("655350 rpm: 100 thousand a label")
        << 5 << 65535 << QStringList{"100", "200", "300", "400", "500", "600", "700"} << 100;
    QTest::newRow("motor at rest: own scale") << 5 << 0 << QStringList{"10", "20", "30", "40", "50", "60", "70"}
                                              << kBottom;
}

void tst_GraphView::scaleStepForTheHighestSample()
{
    QFETCH(int, row);
    QFETCH(int, highest);
    QFETCH(QStringList, labels);
    QFETCH(int, highestY);

    const LogChannel &channel = LogChannel::row(row);
    const PlotScale scale =
        PlotScale::choose(channel, kHeight,
                          highest < 0 ? std::nullopt : std::optional<PlotScale::Samples>({highest, highest}));
    QStringList texts;
    for (int k = 1; k <= kHeight / channel.verticalStep / channel.verticalLabelStep; ++k)
        texts << scale.labelText(k);
    QCOMPARE(texts, labels);
    if (highest >= 0) {
        QCOMPARE(scale.sampleY(kBottom, highest), highestY);
        QVERIFY(scale.sampleY(kBottom, highest) >= kBottom - kHeight);
    }
}

void tst_GraphView::nextPagesThroughTheLogAndWraps_data()
{
    QTest::addColumn<int>("step"); // 0: the whole log fitted
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QVector<int>>("firsts");

    // 148 samples a plot; the last plot ends on sample 511.
    QTest::newRow("3 pixels a sample") << 3 << 0 << 4 << QVector<int>{148, 296, 364, 0};
    QTest::newRow("1 pixel a sample") << 1 << 0 << 3 << QVector<int>{67, 0, 67};
    QTest::newRow("after a pan") << 3 << 300 << 2 << QVector<int>{364, 0};
    // 14 samples a plot: sample 490 after 35 presses, then 498, then back.
    QTest::newRow("30 pixels a sample, the last pages")
        << 30 << 476 << 4 << QVector<int>{490, 498, 0, 14};
    QTest::newRow("whole log") << 0 << 0 << 2 << QVector<int>{0, 0};
}

void tst_GraphView::nextPagesThroughTheLogAndWraps()
{
    QFETCH(int, step);
    QFETCH(int, first);
    QFETCH(int, presses);
    QFETCH(QVector<int>, firsts);

    GraphView view = viewAt(step ? step : 1, first);
    if (!step)
        view.fit();
    QCOMPARE(view.firstSample(), first);
    QCOMPARE(firstSamplesAfterNext(view, presses), firsts);
}

void tst_GraphView::zoomStepsAndFit_data()
{
    QTest::addColumn<int>("ownStep");
    QTest::addColumn<QVector<int>>("notches");
    QTest::addColumn<QVector<int>>("steps"); // 0: the whole log fitted

    QTest::newRow("in from 3") << 3 << QVector<int>{1, 1, 1, 1, 1} << QVector<int>{6, 10, 15, 30, 30};
    QTest::newRow("out from 3") << 3 << QVector<int>{-1, -1, -1, -1} << QVector<int>{2, 1, 0, 0};
    QTest::newRow("back in from the whole log") << 1 << QVector<int>{-1, 1, 1} << QVector<int>{0, 1, 2};
    QTest::newRow("two notches at once") << 10 << QVector<int>{2, -3} << QVector<int>{30, 6};
}

void tst_GraphView::zoomStepsAndFit()
{
    QFETCH(int, ownStep);
    QFETCH(QVector<int>, notches);
    QFETCH(QVector<int>, steps);

    GraphView view(kWidth, ownStep);
    QVector<int> got;
    for (int n : notches) {
        view.zoom(n, 0);
        got << (view.isFitted() ? 0 : view.step());
    }
    QCOMPARE(got, steps);
    view.showOwnStep(0);
    QCOMPARE(view.step(), ownStep);
    QVERIFY(!view.isFitted());
}

void tst_GraphView::zoomKeepsTheSampleUnderThePointer()
{
    // Sample 50 stands 150 pixels in at 3 a sample, from sample 0.
    GraphView view(kWidth, 3);
    QCOMPARE(view.sampleAt(150), 50);
    view.zoom(1, 150);
    QCOMPARE(view.step(), 6);
    QCOMPARE(view.firstSample(), 25);
    QCOMPARE(view.sampleAt(150), 50);
    // Four notches out (3, 2, 1, whole log), sample 50 is 43 pixels in;
    // back at 1 a sample it stands there again.
    view.zoom(-4, 150);
    QVERIFY(view.isFitted());
    QCOMPARE(view.xOf(50), 43);
    view.zoom(1, 43);
    QCOMPARE(view.step(), 1);
    QCOMPARE(view.firstSample(), 6);
    QCOMPARE(view.sampleAt(43), 49);
    // Near the end the view stops on the last sample: 74 samples at 6 a sample.
    GraphView end = viewAt(3, 364);
    end.zoom(1, 444);
    QCOMPARE(end.firstSample(), 512 - 74);
    QCOMPARE(end.sampleAt(438), 511);
}

void tst_GraphView::wheelPartsAddUpToANotch()
{
    GraphView view(kWidth, 3);
    view.wheel(40, 0);
    view.wheel(40, 0);
    QCOMPARE(view.step(), 3);
    view.wheel(40, 0);
    QCOMPARE(view.step(), 6);
    view.wheel(-240, 0);
    QCOMPARE(view.step(), 2);
}

void tst_GraphView::dragPansWithinTheLog()
{
    GraphView view = viewAt(3, 100);
    view.beginDrag(200);
    view.dragTo(140); // 60 pixels left: 20 samples on
    QCOMPARE(view.firstSample(), 120);
    view.dragTo(230); // 30 pixels right of the start: 10 samples back
    QCOMPARE(view.firstSample(), 90);
    view.dragTo(1000);
    QCOMPARE(view.firstSample(), 0);
    view.dragTo(-1000);
    QCOMPARE(view.firstSample(), 364);

    view.fit();
    view.beginDrag(0);
    view.dragTo(-300);
    QCOMPARE(view.firstSample(), 0);
}

void tst_GraphView::samplesAndPixelsOfAFittedLog()
{
    GraphView view(kWidth, 30);
    view.fit();
    QCOMPARE(view.shownCount(), 512);
    QCOMPARE(view.columns(), kWidth);
    QCOMPARE(view.xOf(0), 0);
    QCOMPARE(view.xOf(511), 444); // 511 · 445 / 512 = 444.1
    QCOMPARE(view.sampleAt(0), 0);
    QCOMPARE(view.sampleAt(444), 511);
    QCOMPARE(view.sampleAt(445), std::nullopt);
    QCOMPARE(view.sampleAt(-1), std::nullopt);
    // At 30 a sample, 14 samples show; the pointer picks the nearest.
    view.showOwnStep(0);
    QCOMPARE(view.shownCount(), 14);
    QCOMPARE(view.sampleAt(14), 0);
    QCOMPARE(view.sampleAt(15), 1);
    QCOMPARE(view.sampleAt(444), 13);
}

void tst_GraphView::aNewLogStartsAtItsOwnStepFromTheFirstSample()
{
    GraphModel model;
    model.loadLog(1, LogFixture(1, 1).writeTo(m_dir.path(), "one.log"));
    QCOMPARE(model.view().step(), 3);
    model.view().zoom(2, 100);
    model.next();
    model.loadLog(2, LogFixture(1, 3).writeTo(m_dir.path(), "two.log"));
    QCOMPARE(model.view().step(), 2);
    QCOMPARE(model.view().firstSample(), 0);
    QVERIFY(!model.view().isFitted());

    model.view().fit();
    model.closeLogs();
    QCOMPARE(model.view().step(), 2);
    QVERIFY(!model.view().isFitted());
}

void tst_GraphView::readoutOfAHandWrittenLog_data()
{
    QTest::addColumn<int>("left"); // channel rows of the two plots
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("leftTexts");
    QTest::addColumn<QStringList>("rightTexts");

    // Sample 20 of two 100 ms logs: 2 s.
    QTest::newRow("throttle, ESC temperature")
        << 1 << 2 << QStringList{"2 s", "log 1: 20", "log 2: 60"}
        << QStringList{"2 s", "log 1: 32 \u00B0C", "log 2: 45 \u00B0C"};
    QTest::newRow("voltage, motor speed")
        << 4 << 5 << QStringList{"2 s", "log 1: 8.20 V", "log 2: no sample"}
        << QStringList{"2 s", "log 1: 10200 rpm", "log 2: no sample"};
}

// Two logs laid over each other, the pointer 60 pixels into a plot: at 3
// pixels a sample, sample 20 in both plots. Log 2 ends after its third block,
// so it has no voltage or speed.
void tst_GraphView::readoutOfAHandWrittenLog()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QStringList, leftTexts);
    QFETCH(QStringList, rightTexts);

    GraphModel model;
    model.loadLog(1, LogFixture(1, 1)
                         .fill(LogFixture::Throttle, [](int k) { return k % 50; })
                         .fill(LogFixture::EscTemperature, [](int k) { return 30 + k / 10; })
                         .fill(LogFixture::Voltage, [](int k) { return 840 - k; })
                         .fill(LogFixture::Speed, [](int k) { return 1000 + k; })
                         .writeTo(m_dir.path(), "one.log"));
    model.loadLog(2, LogFixture(1, 1)
                         .fill(LogFixture::Throttle, [](int) { return 60; })
                         .fill(LogFixture::EscTemperature, [](int) { return 45; })
                         .truncate(2048)
                         .writeTo(m_dir.path(), "two.log"));
    QCOMPARE(model.compare(), GraphModel::Compared);
    model.setPlotChannel(1, left);
    model.setPlotChannel(2, right);
    const GraphModel::Areas areas{GraphLayout::plotArea(1), GraphLayout::plotArea(2)};
    QCOMPARE(model.readout(areas), std::nullopt);

    model.setPointer(60);
    QCOMPARE(model.cursorSample(), 20);
    const auto readout = model.readout(areas);
    QVERIFY(readout);
    QCOMPARE(textsOf((*readout)[0].labels), leftTexts);
    QCOMPARE(textsOf((*readout)[1].labels), rightTexts);
    QCOMPARE((*readout)[0].line, QLine(39 + 60, 70, 39 + 60, 295));
    QCOMPARE((*readout)[1].line, QLine(535 + 60, 70, 535 + 60, 295));
    // Right-aligned on the line of the title, 12 pixels apart.
    const PlotGeometry::Label &last = (*readout)[1].labels.last();
    QCOMPARE(last.topLeft.y(), 48);
    QCOMPARE(last.topLeft.x() + 6 * last.text.size(), 980);
    // Log 2's blue reads on the window as it is; red takes a darker shade.
    QCOMPARE(last.colour, 0x4040FFu);
    QCOMPARE((*readout)[1].labels[1].colour & 0x00FFFFu, 0u);

    model.setPointer(std::nullopt);
    QCOMPARE(model.readout(areas), std::nullopt);
}

void tst_GraphView::readoutWithoutARecordInterval()
{
    GraphModel model;
    model.loadLog(1, LogFixture(9, 1)
                         .fill(LogFixture::Throttle, [](int k) { return k; })
                         .writeTo(m_dir.path(), "odd.log"));
    model.setPointer(301); // nearest sample: 100, 300 pixels in
    const auto readout = model.readout({GraphLayout::plotArea(1), GraphLayout::plotArea(2)});
    QVERIFY(readout);
    QCOMPARE(textsOf((*readout)[0].labels), (QStringList{"sample 100", "log 1: 100"}));
}

// Throttle k % 50: ten rounds of 0 to 49, then 0 to 11; sum 12316, mean
// 24.05. ESC temperature 30 + k / 10: 30 to 81; sum 15360 + 12852, mean 55.10.
void tst_GraphView::statisticsOfEachShownLog()
{
    GraphModel model;
    model.loadLog(1, LogFixture(1, 1)
                         .fill(LogFixture::Throttle, [](int k) { return k % 50; })
                         .fill(LogFixture::EscTemperature, [](int k) { return 30 + k / 10; })
                         .fill(LogFixture::Voltage, [](int k) { return k < 256 ? 840 : 760; })
                         .writeTo(m_dir.path(), "one.log"));
    model.loadLog(2, LogFixture(1, 1).truncate(512 + 300).writeTo(m_dir.path(), "two.log"));
    const GraphModel::Areas areas{GraphLayout::plotArea(1), GraphLayout::plotArea(2)};
    const auto statisticsOf = [](const PlotGeometry &plot) {
        QStringList texts;
        for (const PlotGeometry::Label &label : plot.labels) {
            if (label.topLeft.y() >= kBottom + 26)
                texts << QStringLiteral("%1@%2").arg(label.text).arg(label.topLeft.y());
        }
        return texts;
    };

    auto plots = model.redraw(areas, false);
    QCOMPARE(statisticsOf(plots[0]), QStringList{"log 1: min 0, max 49, mean 24.1@323"});
    QCOMPARE(statisticsOf(plots[1]), QStringList{"log 1: min 30, max 81, mean 55.1 \u00B0C@323"});

    QCOMPARE(model.compare(), GraphModel::Compared);
    plots = model.redraw(areas, false);
    // Log 2 is cut short 300 samples into throttle, before its voltage.
    QCOMPARE(statisticsOf(plots[0]), (QStringList{"log 1: min 0, max 49, mean 24.1@323",
                                                  "log 2: 300 of 512 samples, min 0, max 0, mean 0.0@337"}));
    model.setPlotChannel(1, 4);
    plots = model.redraw(areas, false);
    QCOMPARE(statisticsOf(plots[0]),
             (QStringList{"log 1: min 7.60, max 8.40, mean 8.00 V@323", "log 2: no samples@337"}));
    // 81 °C is over the scale of ESC temperature: 20 a label.
    QVERIFY(plots[1].labels.contains({QStringLiteral("80"), QPoint(535 - 15, kBottom - 192 - 6),
                                      plots[1].labels.first().colour}));
}

void tst_GraphView::contrastRatios_data()
{
    QTest::addColumn<quint32>("a");
    QTest::addColumn<quint32>("b");
    QTest::addColumn<double>("ratio");

    QTest::newRow("black on white") << 0x000000u << 0xFFFFFFu << 21.0;
    QTest::newRow("alike") << 0x717171u << 0x717171u << 1.0;
    QTest::newRow("#767676 on white") << 0x767676u << 0xFFFFFFu << 4.54;
    QTest::newRow("#777777 on white") << 0x777777u << 0xFFFFFFu << 4.48;
    QTest::newRow("red on white") << 0xFF0000u << 0xFFFFFFu << 4.00;
    QTest::newRow("blue on the window") << 0x0000FFu << 0xEFEFEFu << 7.47;
    // Log 2's curve on the black plot: pure blue hardly reads there.
    QTest::newRow("pure blue on black") << 0x0000FFu << 0x000000u << 2.44;
    QTest::newRow("log 2's blue on black") << 0x4040FFu << 0x000000u << 3.40;
    QTest::newRow("red on the window") << 0xFF0000u << 0xEFEFEFu << 3.48;
    QTest::newRow("white on the window") << 0xFFFFFFu << 0xEFEFEFu << 1.15;
    QTest::newRow("order does not matter") << 0xEFEFEFu << 0xFF0000u << 3.48;
}

void tst_GraphView::contrastRatios()
{
    QFETCH(quint32, a);
    QFETCH(quint32, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(Contrast::ratio(a, b) - ratio) < 0.005, qPrintable(QString::number(Contrast::ratio(a, b))));
}

void tst_GraphView::unreadableColoursTakeTheNearestReadableShade_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<quint32>("background");
    QTest::addColumn<bool>("kept");

    QTest::newRow("white labels on the window") << 0xFFFFFFu << 0xEFEFEFu << false;
    QTest::newRow("red title on the window") << 0xFF0000u << 0xEFEFEFu << false;
    QTest::newRow("blue log 2 on the window") << 0x0000FFu << 0xEFEFEFu << true;
    QTest::newRow("white labels on black") << 0xFFFFFFu << 0x000000u << true;
    QTest::newRow("red title on black") << 0xFF0000u << 0x000000u << true;
    QTest::newRow("blue log 2 on a dark window") << 0x0000FFu << 0x353535u << false;
}

// Kept when it reads; otherwise a shade of it, darker on a light window and
// lighter on a dark one, that reads and goes no further than it must.
void tst_GraphView::unreadableColoursTakeTheNearestReadableShade()
{
    QFETCH(quint32, colour);
    QFETCH(quint32, background);
    QFETCH(bool, kept);

    const quint32 shade = Contrast::readable(colour, background);
    QCOMPARE(shade == colour, kept);
    QVERIFY(Contrast::ratio(shade, background) >= 4.5);
    if (kept)
        return;
    const bool darker = Contrast::luminance(background) > 0.18;
    for (int shift : {16, 8, 0}) {
        const quint32 from = (colour >> shift) & 0xFF;
        const quint32 to = (shade >> shift) & 0xFF;
        QVERIFY(darker ? to <= from : to >= from);
        // The hue stays: a channel at 0 stays there on the way to black.
        if (darker && from == 0)
            QCOMPARE(to, 0u);
    }
    QVERIFY(Contrast::ratio(shade, background) < 4.8);
}

QTEST_GUILESS_MAIN(tst_GraphView)
#include "tst_GraphView.moc"
