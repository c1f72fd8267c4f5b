/*
 * Checks the graph side against logs that LogFixture writes into a fresh temporary folder for each
 * test. GraphModel loads them into slots 1 and 2, takes the horizontal step from the log loaded
 * last, compares the two, and plans drops. Its redraw turns the open logs into one PlotGeometry
 * per plot area. Other tests call PlotGeometry::build directly through plotOf, with their own
 * traces, to check columns, labels, curve points and grid lines in pixels. Expected values are
 * worked out from the 445 × 229 plot, its rows and each channel's scale.
 */
#include "core/common/Contrast.h"
#include "core/graph/GraphLayout.h"
#include "core/graph/GraphModel.h"
#include "core/graph/LogHeader.h"
#include "core/graph/PlotCaption.h"
#include "support/LogFixture.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using Area = PlotGeometry::Area;

namespace {
// The colours of the plots, as 0xRRGGBB.
constexpr quint32 kRed = 0xFF0000;
// Log 2's curves use this colour and log 1's use kRed. Within a plot, log 1 is drawn before log 2,
// so a compared pair reads {kRed, kBlue}.
constexpr quint32 kBlue = 0x4040FF;

// The left plot of the window: 445 × 229 pixels.
const Area kPlot{39, 68, 484, 297};

// A 50 ms log: a time label every 20 samples reads 1, 2, 3... seconds.
PlotGeometry plotOf(int row, int horizontalStep, const QVector<PlotGeometry::Trace> &traces = {},
                    bool grid = false, const Area &area = kPlot)
{
    // The view spans the area's width at horizontalStep pixels a sample, so 445 pixels give 14
    // columns at step 30 and 222 at step 2.
    PlotGeometry::Setup setup(area, GraphView(area.right - area.left, horizontalStep), PlotGeometry::Look());
    setup.channel = &LogChannel::row(row);
    setup.recordIntervalMs = 50;
    setup.grid = grid;
    setup.traces = traces;
    // No model is involved here: the traces passed in are the plot's only samples, and the record
    // interval is fixed at 50 ms for the time labels.
    return PlotGeometry::build(setup);
}

PlotGeometry::Trace log1Trace(const QVector<int> &samples)
{
    // A trace for log 1, in its colour. Its samples start at the view's first sample, so a
    // one-sample trace lands on the plot's left edge.
    return {1, samples, PlotGeometry::kLog1Colour};
}

QVector<int> constantSamples(int value, int count = 512)
{
    // 512 by default, which is the number of samples a full fixture log yields for each channel.
    return QVector<int>(count, value);
}

// Labels are matched on their top edge alone, so y picks out a row. kPlot.bottom + 2 is the row of
// time labels under the plot, and 297 - 6 holds the bottom value of a fitted voltage scale.
QStringList textsOf(const PlotGeometry &plot, int y)
{
    QStringList texts;
    for (const PlotGeometry::Label &label : plot.labels) {
        if (label.topLeft.y() == y)
            texts << label.text;
    }
    return texts;
}

// Returns the first label with that text, or nullptr. The pointer points into plot.labels and is
// valid only while plot lives.
const PlotGeometry::Label *labelOf(const PlotGeometry &plot, const QString &text)
{
    for (const PlotGeometry::Label &label : plot.labels) {
        if (label.text == text)
            return &label;
    }
    return nullptr;
}

// The colours come in drawing order, so the result shows both which logs are drawn and which one
// lies on top.
QVector<quint32> curveColours(const PlotGeometry &plot)
{
    QVector<quint32> colours;
    for (const PlotGeometry::Curve &curve : plot.curves)
        colours << curve.colour;
    return colours;
}

// These are the areas redraw is given. Its result has one plot per area: index 0 for the left plot
// and 1 for the right.
std::array<Area, 2> windowAreas()
{
    return {GraphLayout::plotArea(1), GraphLayout::plotArea(2)};
}
}

class tst_Graph : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function. The new folder replaces, and so removes, the
    // previous one, which lets tests reuse file names.
    void init();

    void plotAreasFollowTheDialogFont();

    void headerCodesSetTheSlotAndTheStep_data();
    void headerCodesSetTheSlotAndTheStep();
    void logLoadedLastSetsTheStepForBoth();
    void loadingASlotAgainReplacesItsFile();
    void aFailedLoadClosesOnlyThatSlot_data();
    void aFailedLoadClosesOnlyThatSlot();
    void notALogWhenCodesAndLengthBothSaySo_data();
    void notALogWhenCodesAndLengthBothSaySo();
    void onlyRegularFilesAreOpened();
    void sampleBlocksAreReadByteForByte();
    void eachChannelIsReadFromItsOwnBlock_data();
    void eachChannelIsReadFromItsOwnBlock();

    void compareChecksFilesThenDisplayTimeThenInterval_data();
    void compareChecksFilesThenDisplayTimeThenInterval();
    void loadingALogRecordedOtherwiseEndsTheComparison_data();
    void loadingALogRecordedOtherwiseEndsTheComparison();

    void plotWidthSetsColumnsLabelsPointsAndGrid_data();
    void plotWidthSetsColumnsLabelsPointsAndGrid();
    void fixedLabelsStandAroundThePlot();
    void verticalScaleOfEachRow_data();
    void verticalScaleOfEachRow();
    void gridLinesFallOnSamplesAndRowsFromTheTop();
    void gridLinesStandAtLeast8PixelsApart_data();
    void gridLinesStandAtLeast8PixelsApart();

    void curvesShownForTheOpenLogs_data();
    void curvesShownForTheOpenLogs();
    void shortLogPlotsOnlyTheSamplesItHolds();
    void wholeLogFitsVoltageAndSpeedToTheirRange();
    void eachPlotShowsItsChosenChannel();
    void plotsHaveScalesBeforeAnyLogIsLoaded();
    void nextShowsTheFollowingSamples();

    void captionNamesTheShownLogsAndTheView();

    void droppedLogsFillLog1ThenLog2_data();
    void droppedLogsFillLog1ThenLog2();

private:
    // Writes a log whose samples are all zero, so only its header codes matter.
    QString writeLog(const QString &name, quint8 intervalCode, quint8 displayCode);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Graph::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString tst_Graph::writeLog(const QString &name, quint8 intervalCode, quint8 displayCode)
{
    return LogFixture(intervalCode, displayCode).writeTo(m_dir->path(), name);
}

void tst_Graph::plotAreasFollowTheDialogFont()
{
    const Area left = GraphLayout::plotArea(1);
    const Area right = GraphLayout::plotArea(2);
    // Both plots are 445 × 229 pixels, 496 apart, under the same top edge. kPlot and the pixel
    // arithmetic in these tests rely on the left one.
    QCOMPARE(QRect(left.left, left.top, left.right - left.left, left.bottom - left.top), QRect(39, 68, 445, 229));
    QCOMPARE(QRect(right.left, right.top, right.right - right.left, right.bottom - right.top),
             QRect(535, 68, 445, 229));
    QCOMPARE(GraphLayout::clientSize(), QSize(1018, 513));
}

// Unknown codes are ignored one by one. In the last row, interval code 9 leaves the 100 ms of
// before.log in place, while display code 0 still sets display time 1 and step 30.
void tst_Graph::headerCodesSetTheSlotAndTheStep_data()
{
    QTest::addColumn<int>("intervalCode");
    QTest::addColumn<int>("displayCode");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<int>("displayTime");
    QTest::addColumn<int>("step");

    // Each row is loaded over a log with codes 1 and 1 (100 ms, display 10, step 3).
    QTest::newRow("0 0") << 0 << 0 << 50 << 1 << 30;
    QTest::newRow("1 1") << 1 << 1 << 100 << 10 << 3;
    QTest::newRow("2 2") << 2 << 2 << 200 << 2 << 15;
    QTest::newRow("2 3") << 2 << 3 << 200 << 20 << 2;
    QTest::newRow("3 4") << 3 << 4 << 500 << 3 << 10;
    QTest::newRow("4 5: 30 s gets step 1") << 4 << 5 << 1000 << 30 << 1;
    QTest::newRow("5 6") << 5 << 6 << 2000 << 5 << 6;
    QTest::newRow("0 7") << 0 << 7 << 50 << 60 << 1;
    QTest::newRow("6 8: out of range keeps all") << 6 << 8 << 100 << 10 << 3;
    QTest::newRow("255 255") << 255 << 255 << 100 << 10 << 3;
    QTest::newRow("interval out, display in") << 9 << 0 << 100 << 1 << 30;
}

void tst_Graph::headerCodesSetTheSlotAndTheStep()
{
    QFETCH(int, intervalCode);
    QFETCH(int, displayCode);
    QFETCH(int, intervalMs);
    QFETCH(int, displayTime);
    QFETCH(int, step);

    GraphModel model;
    // Loading before.log first means any value the case leaves unset shows up as 100 ms, display
    // time 10 and step 3.
    QCOMPARE(model.loadLog(1, writeLog(QStringLiteral("before.log"), 1, 1)), LogSlot::Loaded);
    QCOMPARE(model.loadLog(1, writeLog(QStringLiteral("case.log"), quint8(intervalCode), quint8(displayCode))),
             LogSlot::Loaded);
    QCOMPARE(model.log(1).recordIntervalMs(), intervalMs);
    QCOMPARE(model.log(1).displayTime(), displayTime);
    QCOMPARE(model.horizontalStep(), step);
}

void tst_Graph::logLoadedLastSetsTheStepForBoth()
{
    GraphModel model;
    // Slot 2 is loaded first with display code 0 (step 30), then slot 1 with display code 3
    // (display time 20, step 2). The step follows the later load, not the slot number.
    model.loadLog(2, writeLog(QStringLiteral("two.log"), 0, 0));
    model.loadLog(1, writeLog(QStringLiteral("one.log"), 0, 3));
    QCOMPARE(model.horizontalStep(), 2);
    const auto plots = model.redraw(windowAreas(), false);
    // The one step applies to both plots: 445 / 2 = 222 columns each.
    QCOMPARE(plots[0].columns, 445 / 2);
    QCOMPARE(plots[1].columns, 445 / 2);
}

void tst_Graph::loadingASlotAgainReplacesItsFile()
{
    // The first log is 50 ms with throttle 11; the second, loaded into the same slot, is 500 ms
    // with display time 5 and throttle 22.
    const QString first =
        LogFixture(0, 0).fill(LogFixture::Throttle, [](int) { return 11; }).writeTo(m_dir->path(), "first.log");
    const QString second =
        LogFixture(3, 6).fill(LogFixture::Throttle, [](int) { return 22; }).writeTo(m_dir->path(), "second.log");
    GraphModel model;
    QCOMPARE(model.loadLog(1, first), LogSlot::Loaded);
    QCOMPARE(model.loadLog(1, second), LogSlot::Loaded);

    QVERIFY(model.log(1).isLoaded());
    QCOMPARE(model.log(1).path(), second);
    QCOMPARE(model.log(1).recordIntervalMs(), 500);
    QCOMPARE(model.log(1).displayTime(), 5);
    // With the first file gone, the samples still read 22, so the slot holds only the second log's
    // data.
    QVERIFY(QFile::remove(first));
    QCOMPARE(model.log(1).samples(LogChannel::row(1)), constantSamples(22));
}

void tst_Graph::aFailedLoadClosesOnlyThatSlot_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");

    // Empty content means the file is never written, so the path does not exist.
    QTest::newRow("missing file") << "missing.log" << QByteArray() << int(LogSlot::OpenFailed);
    // 511 bytes is one short of the 512-byte block that comes before the sample blocks.
    QTest::newRow("shorter than the header") << "short.log" << QByteArray(511, '\x02') << int(LogSlot::TooShort);
    // A PNG's signature puts 'P' (80) and 'N' (78) where the codes go.
    QTest::newRow("a picture renamed")
        << "photo.log" << QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(992, '\x07') << int(LogSlot::NotALog);
}

void tst_Graph::aFailedLoadClosesOnlyThatSlot()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, result);

    const QString path = m_dir->filePath(name);
    if (!content.isEmpty())
        writeFile(path, content);
    GraphModel model;
    // Both slots hold alike 200 ms logs and are compared, so the effect of the failed load on the
    // comparison and on slot 2 can be seen.
    model.loadLog(1, writeLog(QStringLiteral("one.log"), 2, 1));
    model.loadLog(2, writeLog(QStringLiteral("two.log"), 2, 1));
    QCOMPARE(model.compare(), GraphModel::Compared);

    QCOMPARE(int(model.loadLog(1, path)), result);
    // Every failure case closes slot 1 but keeps the new path in it. The 200 ms interval and step
    // 3 stay those of one.log.
    QVERIFY(!model.log(1).isLoaded());
    QCOMPARE(model.log(1).path(), path);
    QCOMPARE(model.log(1).recordIntervalMs(), 200);
    QCOMPARE(model.horizontalStep(), 3);
    QVERIFY(model.log(2).isLoaded());
    // The closed log leaves the plots, comparison or not.
    const auto plots = model.redraw(windowAreas(), false);
    QCOMPARE(curveColours(plots[0]), QVector<quint32>{kBlue});
    // With slot 1 closed, comparing again reports that the two logs are not both open.
    QCOMPARE(model.compare(), GraphModel::NotBothOpen);
}

void tst_Graph::notALogWhenCodesAndLengthBothSaySo_data()
{
    QTest::addColumn<int>("intervalCode");
    QTest::addColumn<int>("displayCode");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error"); // empty: loaded

    // 1000 bytes is one 512-byte block plus 488 bytes over, and neither code is known, so the file
    // is refused.
    QTest::newRow("both codes unknown, not whole blocks")
        << 80 << 78 << 1000
        << "its header's record interval code 80 and display time code 78 are unknown and its 1000 bytes are not "
           "whole 512-byte blocks";
    QTest::newRow("one code unknown, not whole blocks")
        << 1 << 9 << 600 << "its header's display time code 9 is unknown and its 600 bytes are not whole 512-byte blocks";
    // 4096 bytes are eight whole blocks, so unknown codes alone do not refuse a file.
    QTest::newRow("codes unknown, whole blocks: a damaged header") << 80 << 78 << 4096 << QString();
    QTest::newRow("codes known, cut short") << 1 << 1 << 1000 << QString();
    // 5000 bytes runs past the fixture's 4096 and is padded with zeros. It still loads, because
    // codes 5 and 7 are known.
    QTest::newRow("codes known, longer than the samples") << 5 << 7 << 5000 << QString();
}

void tst_Graph::notALogWhenCodesAndLengthBothSaySo()
{
    QFETCH(int, intervalCode);
    QFETCH(int, displayCode);
    QFETCH(int, size);
    QFETCH(QString, error);

    QByteArray bytes = LogFixture(quint8(intervalCode), quint8(displayCode)).bytes();
    // Cut to size, or padded with zero bytes when the row asks for more than the fixture's 4096.
    bytes = size <= bytes.size() ? bytes.left(size) : bytes + QByteArray(size - bytes.size(), '\0');
    const QString path = writeFile(m_dir->filePath("case.log"), bytes);

    GraphModel model;
    // The display code 3 of before.log gives step 2, which a refused load must leave in place.
    QCOMPARE(model.loadLog(1, writeLog(QStringLiteral("before.log"), 2, 3)), LogSlot::Loaded);
    const LogSlot::LoadResult result = model.loadLog(1, path);
    QCOMPARE(model.log(1).errorString(), error);
    QCOMPARE(result, error.isEmpty() ? LogSlot::Loaded : LogSlot::NotALog);
    QCOMPARE(model.log(1).isLoaded(), error.isEmpty());
    if (!error.isEmpty()) {
        QCOMPARE(GraphModel::loadFailureText(result, model.log(1)), "case.log is not a data log: " + error + ".");
        // Nothing of the refused file is taken: the step is still the last log's.
        QCOMPARE(model.horizontalStep(), 2);
    }
}

// A FIFO would hold the window until something wrote to it; a folder is no file.
void tst_Graph::onlyRegularFilesAreOpened()
{
    GraphModel model;
    // A folder fails to open with its own reason in errorString, while the box text for OpenFailed
    // stays the generic one.
    QCOMPARE(model.loadLog(1, m_dir->path()), LogSlot::OpenFailed);
    QCOMPARE(model.log(1).errorString(), QStringLiteral("it is a folder, not a regular file"));
    QCOMPARE(GraphModel::loadFailureText(LogSlot::OpenFailed, model.log(1)), QStringLiteral("Read File Error!"));
#ifdef Q_OS_UNIX
    const QString fifo = m_dir->filePath("fifo.log");
    // mkfifo makes the pipe with owner read and write only. The load must still return OpenFailed
    // and record the pipe's path in slot 2.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QCOMPARE(model.loadLog(2, fifo), LogSlot::OpenFailed);
    QCOMPARE(model.log(2).errorString(), QStringLiteral("it is a named pipe (FIFO), not a regular file"));
    QCOMPARE(model.log(2).path(), fifo);
#endif
}

void tst_Graph::sampleBlocksAreReadByteForByte()
{
    // Carriage return, line feed, 0x1A, NUL and 0xFF: a read that treats the file as text or stops
    // at NUL would change or cut these, so each one must come back as the same byte.
    const QByteArray awkward("\x0D\x0A\x1A\x00\xFF\x0A\x0D", 7);
    LogFixture fixture(0, 0);
    // The cast to quint8 keeps 0xFF as 255 rather than the -1 of a signed char.
    fixture.fill(LogFixture::Throttle, [&awkward](int k) { return quint8(awkward[k % awkward.size()]); });
    // Even samples are 0x1AFF and odd ones 0x0D0A, which is why voltage[0] and voltage[1] below
    // expect them in that order.
    fixture.fill(LogFixture::Voltage, [](int k) { return k % 2 ? 0x0D0A : 0x1AFF; });
    GraphModel model;
    QCOMPARE(model.loadLog(1, fixture.writeTo(m_dir->path(), "bytes.log")), LogSlot::Loaded);

    const QVector<int> throttle = model.log(1).samples(LogChannel::row(1));
    QCOMPARE(throttle.size(), 512);
    for (int k = 0; k < throttle.size(); ++k)
        QCOMPARE(throttle[k], int(quint8(awkward[k % awkward.size()])));
    const QVector<int> voltage = model.log(1).samples(LogChannel::row(4));
    QCOMPARE(voltage.size(), 512);
    QCOMPARE(voltage[0], 0x1AFF);
    QCOMPARE(voltage[1], 0x0D0A);
}

void tst_Graph::eachChannelIsReadFromItsOwnBlock_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sample");

    QTest::newRow("throttle") << 1 << 11;
    QTest::newRow("ESC temperature") << 2 << 22;
    QTest::newRow("motor temperature") << 3 << 33;
    // 0x02E4 is 740 and 0x05DC is 1500. Their two bytes differ, so reading either word low byte
    // first gives a different value.
    QTest::newRow("voltage, high byte first") << 4 << 0x02E4;
    QTest::newRow("speed, high byte first") << 5 << 0x05DC;
}

// Each channel holds its own value in a log laid out by hand, so a channel
// read from another's block shows another value.
void tst_Graph::eachChannelIsReadFromItsOwnBlock()
{
    QFETCH(int, row);
    QFETCH(int, sample);

    const QString path = LogFixture(0, 0)
                             .fill(LogFixture::Throttle, [](int) { return 11; })
                             .fill(LogFixture::EscTemperature, [](int) { return 22; })
                             .fill(LogFixture::MotorTemperature, [](int) { return 33; })
                             .fill(LogFixture::Voltage, [](int) { return 0x02E4; })
                             .fill(LogFixture::Speed, [](int) { return 0x05DC; })
                             .writeTo(m_dir->path(), "channels.log");
    GraphModel model;
    QCOMPARE(model.loadLog(1, path), LogSlot::Loaded);
    QCOMPARE(model.log(1).samples(LogChannel::row(row)), constantSamples(sample));
}

void tst_Graph::compareChecksFilesThenDisplayTimeThenInterval_data()
{
    QTest::addColumn<QVector<int>>("log1"); // interval code, display code; empty: not loaded
    QTest::addColumn<QVector<int>>("log2");
    QTest::addColumn<QString>("message");

    // Either slot empty gives the same message, whichever one is missing.
    QTest::newRow("only log 2") << QVector<int>{} << QVector<int>{0, 1}
                                << "Please make sure the two file has been opened!";
    QTest::newRow("only log 1") << QVector<int>{0, 1} << QVector<int>{}
                                << "Please make sure the two file has been opened!";
    QTest::newRow("intervals differ") << QVector<int>{0, 1} << QVector<int>{1, 1} << "The Record Interval Time Error!";
    // The intervals (50 against 100 ms) and the display times (10 against 60) both differ, yet the
    // display time error is the one reported, so display time is checked before the interval.
    QTest::newRow("display time before interval") << QVector<int>{0, 1} << QVector<int>{1, 7}
                                                  << "The Display Time Error!";
    // Display codes 5 and 7 (30 and 60) both give step 1; the check compares the display times
    // themselves.
    QTest::newRow("codes 5 and 7 share a step, not a time") << QVector<int>{0, 5} << QVector<int>{0, 7}
                                                            << "The Display Time Error!";
    // Codes 4 and 2 give 1000 ms and display time 2 in both logs, so there is no message and the
    // model is compared.
    QTest::newRow("alike") << QVector<int>{4, 2} << QVector<int>{4, 2} << QString();
}

void tst_Graph::compareChecksFilesThenDisplayTimeThenInterval()
{
    QFETCH(QVector<int>, log1);
    QFETCH(QVector<int>, log2);
    QFETCH(QString, message);

    GraphModel model;
    if (!log1.isEmpty())
        model.loadLog(1, writeLog(QStringLiteral("one.log"), quint8(log1[0]), quint8(log1[1])));
    if (!log2.isEmpty())
        model.loadLog(2, writeLog(QStringLiteral("two.log"), quint8(log2[0]), quint8(log2[1])));

    const GraphModel::CompareResult result = model.compare();
    QCOMPARE(GraphModel::compareMessage(result), message);
    QCOMPARE(model.isCompared(), message.isEmpty());
}

void tst_Graph::loadingALogRecordedOtherwiseEndsTheComparison_data()
{
    QTest::addColumn<int>("log");
    QTest::addColumn<QVector<int>>("codes"); // interval, display; empty: a missing file
    QTest::addColumn<bool>("compared");
    QTest::addColumn<QString>("why");

    QTest::newRow("log 2 recorded alike") << 2 << QVector<int>{1, 1} << true << QString();
    // Interval code 2 is 200 ms against the other log's 100 ms. Display code 3 in the next row is
    // display time 20 against 10.
    QTest::newRow("log 2 at 200 ms") << 2 << QVector<int>{2, 1} << false << "The Record Interval Time Error!";
    QTest::newRow("log 1 with display time 20") << 1 << QVector<int>{1, 3} << false << "The Display Time Error!";
    // The slot is closed: the plots show the other log alone, and a log
    // loaded into it later is checked again.
    QTest::newRow("log 2 missing") << 2 << QVector<int>{} << true
                                   << "Please make sure the two file has been opened!";
}

// Both logs at 100 ms and display time 10, compared; then one slot loaded again.
void tst_Graph::loadingALogRecordedOtherwiseEndsTheComparison()
{
    QFETCH(int, log);
    QFETCH(QVector<int>, codes);
    QFETCH(bool, compared);
    QFETCH(QString, why);

    GraphModel model;
    model.loadLog(1, writeLog(QStringLiteral("one.log"), 1, 1));
    model.loadLog(2, writeLog(QStringLiteral("two.log"), 1, 1));
    QCOMPARE(model.compare(), GraphModel::Compared);
    // No codes means a path that is never written, so the load fails and the slot closes.
    const QString path = codes.isEmpty() ? m_dir->filePath("missing.log")
                                         : writeLog(QStringLiteral("again.log"), quint8(codes[0]), quint8(codes[1]));
    model.loadLog(log, path);

    QCOMPARE(model.isCompared(), compared);
    // settingsCheck reports the current mismatch even where isCompared stays set, as in the
    // missing-file row.
    QCOMPARE(GraphModel::compareMessage(model.settingsCheck()), why);
    const auto plots = model.redraw(windowAreas(), false);
    // Log 2 is drawn only while the comparison holds and the settings still agree; otherwise log 1
    // stands alone in red.
    QCOMPARE(curveColours(plots[0]),
             compared && why.isEmpty() ? (QVector<quint32>{kRed, kBlue}) : QVector<quint32>{kRed});

    model.closeLogs();
    QVERIFY(!model.isCompared());
    QVERIFY(!model.log(1).isLoaded());
    QVERIFY(!model.log(2).isLoaded());
}

void tst_Graph::plotWidthSetsColumnsLabelsPointsAndGrid_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("timeLabels");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("verticalGridLines");

    // At 30 pixels a sample, 445 / 30 = 14 columns: samples 0 to 13. That leaves room for one time
    // label (a label every 20 samples) and a grid line on each of samples 1 to 13.
    QTest::newRow("step 30") << 445 << 30 << 14 << 1 << 14 << 13;
    // Closer steps put a line on every 10th or 4th sample, 10 and 8 pixels apart.
    QTest::newRow("step 1") << 445 << 1 << 445 << 23 << 445 << 44;
    // At step 2 the plot holds samples 0 to 221, time labels on 0, 20 ... 220 (12 of them), and
    // lines on every 4th sample from 4 to 220 (55 of them).
    QTest::newRow("step 2") << 445 << 2 << 222 << 12 << 222 << 55;
    // 600 columns, but only 512 samples to draw. The lines still run every 10th sample up to 590,
    // while the time labels stop at 500.
    QTest::newRow("wider than the log: every sample, labels only under them") << 600 << 1 << 600 << 26 << 512 << 59;
}

void tst_Graph::plotWidthSetsColumnsLabelsPointsAndGrid()
{
    QFETCH(int, width);
    QFETCH(int, step);
    QFETCH(int, columns);
    QFETCH(int, timeLabels);
    QFETCH(int, points);
    QFETCH(int, verticalGridLines);

    const Area area{kPlot.left, kPlot.top, kPlot.left + width, kPlot.bottom};
    const PlotGeometry plot = plotOf(1, step, {log1Trace(constantSamples(10))}, true, area);

    QCOMPARE(plot.columns, columns);
    QCOMPARE(textsOf(plot, kPlot.bottom + 2).size(), timeLabels);
    QCOMPARE(plot.curves.size(), 1);
    QCOMPARE(plot.curves[0].points.size(), points);
    // Points sit step pixels apart from the left edge, so the last one is (points - 1) × step in.
    QCOMPARE(plot.curves[0].points.last().x(), kPlot.left + (points - 1) * step);
    int vertical = 0;
    for (const QLine &line : plot.gridLines)
        vertical += line.x1() == line.x2();
    QCOMPARE(vertical, verticalGridLines);
    // The rest are horizontal: throttle has 229 / 12 = 19 rows of 12 pixels, so there are 18 lines
    // between them.
    QCOMPARE(plot.gridLines.size() - vertical, 229 / 12 - 1);
}

// The places stay; the colours are the readable shades of red and white on
// the window's light grey (see tst_GraphView for the shades themselves).
void tst_Graph::fixedLabelsStandAroundThePlot()
{
    // Row 2 is ESC temperature, whose title is checked below.
    const PlotGeometry plot = plotOf(2, 30);
    const PlotGeometry::Label *time = labelOf(plot, "T(sec)");
    QVERIFY(time);
    QCOMPARE(time->topLeft, QPoint(kPlot.right + 5, kPlot.bottom));
    const PlotGeometry::Label *title = labelOf(plot, QStringLiteral("ESC Temperature(\u00B0C)"));
    QVERIFY(title);
    QCOMPARE(title->topLeft, QPoint(kPlot.left - 15, kPlot.top - 20));
    QCOMPARE(title->colour, time->colour);
    QCOMPARE(labelOf(plot, "0")->topLeft, QPoint(kPlot.left - 10, kPlot.bottom - 10));
    for (const PlotGeometry::Label &label : plot.labels) {
        // label.colour is 0xRRGGBB, so shifting out red, green and blue lets the test tell a pure
        // red from a grey.
        const quint32 red = label.colour >> 16;
        const quint32 green = (label.colour >> 8) & 0xFF;
        const quint32 blue = label.colour & 0xFF;
        if (label.colour == title->colour) {
            QVERIFY(red > 0 && green == 0 && blue == 0);
        } else {
            QCOMPARE(red, green);
            QCOMPARE(green, blue);
        }
        QVERIFY2(Contrast::ratio(label.colour, PlotGeometry::kDefaultBackground) >= 4.5, qPrintable(label.text));
    }
}

void tst_Graph::verticalScaleOfEachRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVector<int>>("labelHeights"); // above the bottom, before the text's own 6 pixels
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("sampleY");

    const int bottom = kPlot.bottom;
    // Throttle has 19 rows of 12 pixels, with a label every 4 rows (48 pixels) and 16 units. That
    // is 3 pixels a unit, so 50 stands 150 up.
    QTest::newRow("throttle") << 1 << 19 << QStringList{"16", "32", "48", "64"} << QVector<int>{48, 96, 144, 192}
                              << 50 << bottom - 150;
    // 255 would stand 765 pixels up: 60 a label holds it 204 pixels up.
    QTest::newRow("motor temperature over the scale grows it")
        << 3 << 19 << QStringList{"60", "120", "180", "240"} << QVector<int>{48, 96, 144, 192} << 255 << bottom - 204;
    // Raw voltage is in hundredths of a volt, so 740 is 7.40 V. At 30 pixels a volt on 76 rows of
    // 3 pixels, it stands 222 up.
    QTest::newRow("voltage: 7.40 V") << 4 << 76 << QStringList{"1", "2", "3", "4", "5", "6", "7"}
                                     << QVector<int>{30, 60, 90, 120, 150, 180, 210} << 740 << bottom - 222;
    // 741 stands 222.3 up, so y = 297 - 222.3 = 74.7, which is cut to 74 rather than rounded to
    // 75.
    QTest::newRow("voltage truncates") << 4 << 76 << QStringList{"1", "2", "3", "4", "5", "6", "7"}
                                       << QVector<int>{30, 60, 90, 120, 150, 180, 210} << 741 << 74;
    // 100.01 V: (297 · 1500 - 10001 · 30) / 1500 = 96.98, cut to 96.
    QTest::newRow("voltage far above the window takes 15 V a label")
        << 4 << 76 << QStringList{"15", "30", "45", "60", "75", "90", "105"}
        << QVector<int>{30, 60, 90, 120, 150, 180, 210} << 10001 << 96;
    // Scaled to the data: 2.5 thousand rpm a label, 15000 rpm 180 pixels up;
    // 2 thousand would put it 4 pixels under the top edge.
    QTest::newRow("speed: 15000 rpm") << 5 << 76 << QStringList{"2.5", "5", "7.5", "10", "12.5", "15", "17.5"}
                                      << QVector<int>{30, 60, 90, 120, 150, 180, 210} << 1500 << bottom - 180;
}

void tst_Graph::verticalScaleOfEachRow()
{
    QFETCH(int, row);
    QFETCH(int, rows);
    QFETCH(QStringList, labels);
    QFETCH(QVector<int>, labelHeights);
    QFETCH(int, sample);
    QFETCH(int, sampleY);

    // One sample at step 30 makes the curve a single point at the left edge, and its y shows the
    // scale.
    const PlotGeometry plot = plotOf(row, 30, {log1Trace({sample})});
    QCOMPARE(plot.rows, rows);
    QStringList texts;
    QVector<int> heights;
    for (const PlotGeometry::Label &label : plot.labels) {
        // Left of the plot, under its title and over its "0".
        if (label.topLeft.x() < kPlot.left && label.topLeft.y() > kPlot.top && label.topLeft.y() < kPlot.bottom - 10) {
            texts << label.text;
            heights << kPlot.bottom - label.topLeft.y() - 6;
        }
    }
    QCOMPARE(texts, labels);
    QCOMPARE(heights, labelHeights);
    QCOMPARE(plot.curves[0].points, QVector<QPoint>{QPoint(kPlot.left, sampleY)});
}

void tst_Graph::gridLinesFallOnSamplesAndRowsFromTheTop()
{
    QVERIFY(plotOf(1, 30).gridLines.isEmpty());
    const PlotGeometry plot = plotOf(1, 30, {}, true);
    // Vertical lines fall on multiples of 30 pixels (samples 1 and 13 here) and stop 2 pixels
    // short of the top and bottom edges.
    QVERIFY(plot.gridLines.contains(QLine(kPlot.left + 30, kPlot.top + 2, kPlot.left + 30, kPlot.bottom - 2)));
    QVERIFY(plot.gridLines.contains(QLine(kPlot.left + 390, kPlot.top + 2, kPlot.left + 390, kPlot.bottom - 2)));
    // Horizontal lines count from the top in 12-pixel rows, the first at 12 and the 18th at 216,
    // each 2 pixels in from the sides.
    QVERIFY(plot.gridLines.contains(QLine(kPlot.left + 2, kPlot.top + 12, kPlot.right - 2, kPlot.top + 12)));
    QVERIFY(plot.gridLines.contains(QLine(kPlot.left + 2, kPlot.top + 216, kPlot.right - 2, kPlot.top + 216)));
}

void tst_Graph::gridLinesStandAtLeast8PixelsApart_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("step"); // 0: the whole log
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("firstX"); // the first vertical line, from the plot's left edge
    QTest::addColumn<QVector<int>>("columnGaps");
    QTest::addColumn<int>("rowGap");

    QTest::newRow("1 px a sample: every 10th sample") << 1 << 1 << 0 << 10 << QVector<int>{10} << 12;
    QTest::newRow("panned to sample 15: lines stay on 20, 30...") << 1 << 1 << 15 << 5 << QVector<int>{10} << 12;
    // In these rows the line interval is 1, 2, 4 or 10 samples, the smallest of them that reaches
    // 8 pixels: 2 px and 3 px take 4, and 6 px takes 2.
    QTest::newRow("2 px: every 4th") << 1 << 2 << 0 << 8 << QVector<int>{8} << 12;
    QTest::newRow("3 px: every 4th") << 1 << 3 << 0 << 12 << QVector<int>{12} << 12;
    QTest::newRow("6 px: every 2nd") << 1 << 6 << 0 << 12 << QVector<int>{12} << 12;
    QTest::newRow("10 px: every sample") << 1 << 10 << 0 << 10 << QVector<int>{10} << 12;
    // 445 pixels for 512 samples: a line every 10th sample, 8.69 pixels apart.
    QTest::newRow("whole log") << 1 << 0 << 0 << 8 << QVector<int>{8, 9} << 12;
    // Voltage rows are 3 pixels high: a line every 5th row.
    QTest::newRow("voltage") << 4 << 30 << 0 << 30 << QVector<int>{30} << 15;
}

void tst_Graph::gridLinesStandAtLeast8PixelsApart()
{
    QFETCH(int, row);
    QFETCH(int, step);
    QFETCH(int, first);
    QFETCH(int, firstX);
    QFETCH(QVector<int>, columnGaps);
    QFETCH(int, rowGap);

    // The view starts with a 30-pixel step. showFrom replaces it with the row's first sample and
    // step, or fit spaces the whole log when step is 0.
    GraphView view(kPlot.width(), 30);
    if (step)
        view.showFrom(first, step);
    else
        view.fit();
    PlotGeometry::Setup setup(kPlot, view, PlotGeometry::Look());
    setup.channel = &LogChannel::row(row);
    setup.grid = true;
    const PlotGeometry plot = PlotGeometry::build(setup);

    QVector<int> xs;
    QVector<int> ys;
    for (const QLine &line : plot.gridLines)
        (line.x1() == line.x2() ? xs : ys) << (line.x1() == line.x2() ? line.x1() : line.y1());
    QVERIFY(xs.size() > 1 && ys.size() > 1);
    QCOMPARE(xs.first() - kPlot.left, firstX);
    QVector<int> gaps;
    for (int i = 1; i < xs.size(); ++i) {
        // Only distinct gaps are kept and then sorted, so the uneven spacing of the whole log
        // shows as {8, 9}.
        if (!gaps.contains(xs[i] - xs[i - 1]))
            gaps << xs[i] - xs[i - 1];
    }
    std::sort(gaps.begin(), gaps.end());
    QCOMPARE(gaps, columnGaps);
    // The last vertical line must stay inside the 2-pixel margin at the right edge.
    QVERIFY(xs.last() < kPlot.right - 2);
    // Rows are counted from the top, so the first line lies one row gap below it and each next one
    // a gap further down.
    QCOMPARE(ys.first() - kPlot.top, rowGap);
    for (int i = 1; i < ys.size(); ++i)
        QCOMPARE(ys[i] - ys[i - 1], rowGap);
}

void tst_Graph::curvesShownForTheOpenLogs_data()
{
    QTest::addColumn<bool>("log1");
    QTest::addColumn<bool>("log2");
    QTest::addColumn<bool>("compare");
    QTest::addColumn<QVector<quint32>>("colours");

    QTest::newRow("none") << false << false << false << QVector<quint32>{};
    QTest::newRow("log 2 alone is blue") << false << true << false << QVector<quint32>{kBlue};
    QTest::newRow("log 1 alone is red") << true << false << false << QVector<quint32>{kRed};
    QTest::newRow("both, not compared: log 1 only") << true << true << false << QVector<quint32>{kRed};
    QTest::newRow("compared: log 2 over log 1") << true << true << true << QVector<quint32>{kRed, kBlue};
}

void tst_Graph::curvesShownForTheOpenLogs()
{
    QFETCH(bool, log1);
    QFETCH(bool, log2);
    QFETCH(bool, compare);
    QFETCH(QVector<quint32>, colours);

    // The values are constant but differ between the logs, so each curve's height tells which log
    // it came from.
    const QString one = LogFixture(1, 0)
                            .fill(LogFixture::Throttle, [](int) { return 10; })
                            .fill(LogFixture::EscTemperature, [](int) { return 20; })
                            .writeTo(m_dir->path(), "one.log");
    const QString two = LogFixture(1, 0)
                            .fill(LogFixture::Throttle, [](int) { return 30; })
                            .fill(LogFixture::EscTemperature, [](int) { return 40; })
                            .writeTo(m_dir->path(), "two.log");
    GraphModel model;
    if (log1)
        model.loadLog(1, one);
    if (log2)
        model.loadLog(2, two);
    // Compared only when asked: having both logs loaded is not enough for log 2 to be drawn.
    if (compare)
        QCOMPARE(model.compare(), GraphModel::Compared);

    const auto plots = model.redraw(windowAreas(), false);
    QCOMPARE(curveColours(plots[0]), colours);
    QCOMPARE(curveColours(plots[1]), colours);
    // Throttle left, ESC temperature right, each log at its own height.
    const int bottom = 297;
    for (const PlotGeometry::Curve &curve : plots[0].curves)
        QCOMPARE(curve.points[0].y(), bottom - (curve.colour == kRed ? 30 : 90));
    for (const PlotGeometry::Curve &curve : plots[1].curves)
        QCOMPARE(curve.points[0].y(), bottom - (curve.colour == kRed ? 60 : 120));
}

void tst_Graph::shortLogPlotsOnlyTheSamplesItHolds()
{
    // Display code 7 gives step 1. 512 + 100 bytes keeps the header block and the first 100
    // throttle samples, while every other channel's block lies past the end.
    const QString path = LogFixture(0, 7).fill(LogFixture::Throttle, [](int k) { return k; }).truncate(512 + 100)
                             .writeTo(m_dir->path(), "short.log");
    GraphModel model;
    QCOMPARE(model.loadLog(1, path), LogSlot::Loaded);
    const auto plots = model.redraw(windowAreas(), false);
    QCOMPARE(plots[0].curves[0].points.size(), 100);
    // 99 is over the throttle scale, which grows to 25 a label:
    // (297 · 25 - 99 · 48) / 25 = 106.9, cut to 106.
    QCOMPARE(plots[0].curves[0].points.last().y(), 106);
    // The right plot shows ESC temperature, none of which survived the cut, so its curve has no
    // points.
    QVERIFY(plots[1].curves[0].points.isEmpty());
}

// A 2S pack sagging from 8.30 to 7.40 V and a motor spinning up to 15000
// rpm. On its own scale the sag is 18 pixels of voltage plot (1.5 V a label);
// the whole log fits it to 0.15 V a label from 7.35 V, 180 pixels. Throttle
// keeps its own scale.
void tst_Graph::wholeLogFitsVoltageAndSpeedToTheirRange()
{
    const QString path = LogFixture(1, 1)
                             .fill(LogFixture::Throttle, [](int k) { return k % 60; })
                             .fill(LogFixture::Voltage, [](int k) { return k < 256 ? 830 : 740; })
                             .fill(LogFixture::Speed, [](int k) { return k < 256 ? 0 : 1500; })
                             .writeTo(m_dir->path(), "sag.log");
    GraphModel model;
    QCOMPARE(model.loadLog(1, path), LogSlot::Loaded);
    // Left plot to voltage. At step 3 the first sample, 830, stands 830 × 30 / 150 = 166 up on the
    // 1.5 V scale; from sample 256 the first is 740, which stands 148 up.
    model.setPlotChannel(1, 4);
    auto plots = model.redraw(windowAreas(), false);
    QCOMPARE(plots[0].curves[0].points.first().y(), 297 - 166);
    model.view().showFrom(256, 3);
    QCOMPARE(model.redraw(windowAreas(), false)[0].curves[0].points.first().y(), 297 - 148);

    model.view().fit();
    plots = model.redraw(windowAreas(), false);
    // Fitted, the scale starts at 735 with 15 a label, so (830 - 735) × 2 = 190 up and (740 - 735)
    // × 2 = 10 up.
    QCOMPARE(plots[0].curves[0].points.first().y(), 297 - 190);
    QCOMPARE(plots[0].curves[0].points.last().y(), 297 - 10);
    // The bottom edge is labelled with its value, in place of "0".
    QCOMPARE(textsOf(plots[0], 297 - 6), QStringList{"7.35"});
    QCOMPARE(textsOf(plots[0], 297 - 30 - 6), QStringList{"7.5"});
    QCOMPARE(textsOf(plots[0], 297 - 210 - 6), QStringList{"8.4"});
    QVERIFY(textsOf(plots[0], 297 - 10).isEmpty());

    // Speed goes left and throttle right while the view is still fitted; throttle keeps its own
    // 16-a-label scale, with 16 at 48 pixels.
    model.setPlotChannel(1, 5);
    model.setPlotChannel(2, 1);
    plots = model.redraw(windowAreas(), false);
    // From 0 rpm the speed plot starts at 0, as on its own scale.
    QCOMPARE(plots[0].curves[0].points.last().y(), 297 - 180);
    QCOMPARE(textsOf(plots[0], 297 - 10), QStringList{"0"});
    QCOMPARE(textsOf(plots[1], 297 - 48 - 6), QStringList{"16"});

    // Back to the log's own step from sample 0: the voltage scale returns to 1.5 V a label, with
    // 830 at 166.
    model.view().showOwnStep(0);
    model.setPlotChannel(1, 4);
    plots = model.redraw(windowAreas(), false);
    QCOMPARE(plots[0].curves[0].points.first().y(), 297 - 166);
}

void tst_Graph::eachPlotShowsItsChosenChannel()
{
    const QString path = LogFixture(0, 0)
                             .fill(LogFixture::Voltage, [](int) { return 740; })
                             .fill(LogFixture::MotorTemperature, [](int) { return 50; })
                             .writeTo(m_dir->path(), "log.log");
    GraphModel model;
    model.loadLog(1, path);
    // Voltage 740 stands 222 up at 30 pixels a volt, and motor temperature 50 stands 150 up at 3
    // pixels a degree.
    model.setPlotChannel(1, 4);
    model.setPlotChannel(2, 3);
    const auto plots = model.redraw(windowAreas(), false);
    QVERIFY(labelOf(plots[0], "Battery Voltage(V)"));
    QVERIFY(labelOf(plots[1], QStringLiteral("Motor Temperature(\u00B0C)")));
    QCOMPARE(plots[0].curves[0].points[0].y(), plots[0].area.bottom - 222);
    QCOMPARE(plots[1].curves[0].points[0].y(), plots[1].area.bottom - 150);
}

void tst_Graph::plotsHaveScalesBeforeAnyLogIsLoaded()
{
    GraphModel model;
    // With no log, the view keeps its 30-pixel step, giving 14 columns, and the default channels:
    // throttle on the left and ESC temperature on the right.
    const auto plots = model.redraw(windowAreas(), true);
    QCOMPARE(plots[0].columns, 14);
    QVERIFY(labelOf(plots[0], "Throttle Position"));
    QVERIFY(labelOf(plots[1], QStringLiteral("ESC Temperature(\u00B0C)")));
    QVERIFY(labelOf(plots[0], "64"));
    // That is 13 vertical lines for samples 1 to 13 and 18 horizontal ones for throttle's 19 rows,
    // the counts plotWidthSetsColumnsLabelsPointsAndGrid expects at step 30.
    QCOMPARE(plots[0].gridLines.size(), 13 + 18);
    QVERIFY(plots[0].curves.isEmpty());
}

// A 100 ms log at 3 pixels a sample: 148 samples a plot. Next starts both
// plots at sample 148; the first time label under it is sample 160's, 16 s,
// 36 pixels in and centred.
void tst_Graph::nextShowsTheFollowingSamples()
{
    const QString path = LogFixture(1, 1)
                             .fill(LogFixture::Throttle, [](int k) { return k % 50; })
                             .fill(LogFixture::EscTemperature, [](int k) { return 20 + k % 7; })
                             .writeTo(m_dir->path(), "one.log");
    GraphModel model;
    model.loadLog(1, path);
    model.next();
    const auto plots = model.redraw(windowAreas(), false);
    // At sample 148, throttle is 148 % 50 = 48 and temperature is 20 + 148 % 7 = 21, each drawn at
    // 3 pixels a unit.
    QCOMPARE(plots[0].curves[0].points.first(), QPoint(39, 297 - 3 * 48));
    QCOMPARE(plots[1].curves[0].points.first(), QPoint(535, 297 - 3 * 21));
    QCOMPARE(plots[0].curves[0].points.size(), 148);
    for (const PlotGeometry &plot : plots) {
        QCOMPARE(textsOf(plot, 299).first(), QStringLiteral("16"));
        // "16" is two 6-pixel characters, so its left edge sits 6 pixels before its sample's x;
        // 299 is the plot's bottom plus 2.
        QVERIFY(plot.labels.contains({QStringLiteral("16"), QPoint(plot.area.left + 36 - 6, 299),
                                      plot.labels.first().colour}));
    }
}

// Set in the 6-pixel look: each part 16 pixels after the one before, from x 24.
void tst_Graph::captionNamesTheShownLogsAndTheView()
{
    // Each caption label is turned into text@x,y, so the test sees the texts and their places
    // together.
    const auto captionOf = [](const GraphModel &model) {
        QStringList parts;
        for (const PlotGeometry::Label &label : PlotCaption::of(model, PlotGeometry::Look()))
            parts << QStringLiteral("%1@%2,%3").arg(label.text).arg(label.topLeft.x()).arg(label.topLeft.y());
        return parts;
    };
    GraphModel model;
    // With nothing loaded, the caption names only the view: 14 samples at the default step.
    QCOMPARE(captionOf(model), QStringList{"samples 0 to 13 at 30 px a sample@24,4"});
    model.loadLog(1, writeLog(QStringLiteral("one.log"), 1, 3));
    const QString own = QStringLiteral("samples 0 to 221 at 2 px a sample, 0 to 22.1 s");
    // "log 1: one.log" is 14 characters, so the view part starts at 24 + 14 × 6 + 16 = 124.
    // Display code 3 gives step 2 and 222 samples.
    QCOMPARE(captionOf(model), (QStringList{"log 1: one.log@24,4", own + "@124,4"}));
    // Not compared: log 2 is not drawn, so not named.
    const QString longName = QStringLiteral("a-very-long-name-of-a-data-log-from-the-club-race-in-june.log");
    model.loadLog(2, writeLog(longName, 1, 3));
    QCOMPARE(captionOf(model), (QStringList{"log 1: one.log@24,4", own + "@124,4"}));

    QCOMPARE(model.compare(), GraphModel::Compared);
    // next moves on by one plot's worth: samples 222 to 443, which at 100 ms is 22.2 to 44.3 s.
    model.next();
    const QVector<PlotGeometry::Label> caption = PlotCaption::of(model, PlotGeometry::Look());
    QCOMPARE(caption.size(), 3);
    // Log 1's name uses the readable shade of red on the background, while log 2's blue is used as
    // it stands.
    QCOMPARE(caption[0].colour, Contrast::readable(kRed, PlotGeometry::kDefaultBackground));
    // The name gives way in its middle, to 300 pixels at most.
    QCOMPARE(caption[1].text, QStringLiteral("log 2: a-very-long-name-of-a-da\u2026the-club-race-in-june.log"));
    QCOMPARE(caption[1].colour, kBlue);
    QCOMPARE(caption[2].text, QStringLiteral("samples 222 to 443 at 2 px a sample, 22.2 to 44.3 s"));
    // The view part follows the shortened name: its x counts the name's characters at 6 pixels
    // each, plus the 16-pixel gap.
    QCOMPARE(caption[2].topLeft, QPoint(124 + 6 * int(caption[1].text.size()) + 16, 4));

    model.view().fit();
    QCOMPARE(PlotCaption::of(model, PlotGeometry::Look()).last().text,
             QStringLiteral("whole log, samples 0 to 511, 0 to 51.1 s"));
}

void tst_Graph::droppedLogsFillLog1ThenLog2_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QVector<int>>("open"); // logs open before the drop
    QTest::addColumn<QStringList>("plan");  // "slot:name"

    // A single log goes to slot 2 only when slot 1 alone is open; otherwise it replaces slot 1.
    QTest::newRow("one log, none open") << QStringList{"a.log"} << QVector<int>{} << QStringList{"1:a.log"};
    QTest::newRow("one log, log 1 open") << QStringList{"a.log"} << QVector<int>{1} << QStringList{"2:a.log"};
    QTest::newRow("one log, both open") << QStringList{"a.log"} << QVector<int>{1, 2} << QStringList{"1:a.log"};
    QTest::newRow("one log, only log 2 open") << QStringList{"a.log"} << QVector<int>{2} << QStringList{"1:a.log"};
    // Only names ending in .log, in any letter case, are taken, and at most two of them: the first
    // goes to slot 1 and the next to slot 2, even with slot 1 open, so c.log is left out.
    QTest::newRow("two logs among others") << QStringList{"x.esc", "a.LOG", "b.log", "c.log"} << QVector<int>{1}
                                           << QStringList{"1:a.LOG", "2:b.log"};
    // A name that is just log has no .log ending, so nothing is planned.
    QTest::newRow("no logs") << QStringList{"x.esc", "log"} << QVector<int>{} << QStringList{};
}

void tst_Graph::droppedLogsFillLog1ThenLog2()
{
    QFETCH(QStringList, dropped);
    QFETCH(QVector<int>, open);
    QFETCH(QStringList, plan);

    GraphModel model;
    for (int log : open)
        model.loadLog(log, writeLog(QStringLiteral("open%1.log").arg(log), 0, 0));
    QStringList got;
    // planDrop returns (slot, path) pairs in the order they would be loaded.
    for (const auto &[log, path] : model.planDrop(dropped))
        got << QStringLiteral("%1:%2").arg(log).arg(path);
    QCOMPARE(got, plan);
}

// Runs under QCoreApplication, so the geometry is checked as numbers with no window shown.
QTEST_GUILESS_MAIN(tst_Graph)
#include "tst_Graph.moc"
