/*
 * Tests the `log` command of the CLI by running it as a separate process on synthetic logs built
 * with LogFixture, then checking its exit codes, standard output and error text, CSV rows and PNG
 * pixels. Before each test, init() builds a fresh temporary folder and a 512-sample log, and every
 * test reads that shared log or writes its own beside it. Pixel checks rely on the plot layout the
 * tests assume: the left plot begins at x 39, the right plot at x 535, and value zero sits on row
 * 297.
 */
#include "support/CliProcess.h"
#include "support/LogFixture.h"
#include "support/TestFiles.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class tst_GraphCli : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. Replacing m_dir drops the previous QTemporaryDir and its
    // files, so no test sees another's output.
    void init();

    void showJsonGivesSettingsAndRanges();
    void showJsonGivesNullForUnknownCodes();
    void showSaysHowManySamplesACutShortLogHolds();
    void exportWritesOneRowPerSample();
    void outputThatCannotBeWrittenEndsWithOne_data();
    void outputThatCannotBeWrittenEndsWithOne();
    void plotWritesThePlotsAsAPng();
    void plotTakesTheWindowsView_data();
    void plotTakesTheWindowsView();
    void plotRefusesViewOptionsItCannotShow_data();
    void plotRefusesViewOptionsItCannotShow();
    void plotRefusesLogsThatDiffer();
    void plotNamesItsLogsOverThePlots();
    void unreadableFilesExitWithOne_data();
    void unreadableFilesExitWithOne();
    void helpDescribesTheCommand();

private:
    // Held by pointer so that init() can replace it with a new folder for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the fixture log that init() writes, shared by most tests as their first or only log.
    QString m_log;
};

void tst_GraphCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Sample k runs from 0 to 511. Throttle alternates 0 and 100, ESC temperature steps from 40 to
    // 41 at sample 256, and voltage drops from 740 to 700 there. Speed is 1500 everywhere except
    // the last sample, which holds 65535, so its maximum differs from the rest.
    m_log = LogFixture(2, 3)
                .fill(LogFixture::Throttle, [](int k) { return k % 2 ? 100 : 0; })
                .fill(LogFixture::EscTemperature, [](int k) { return 40 + k / 256; })
                .fill(LogFixture::MotorTemperature, [](int) { return 33; })
                .fill(LogFixture::Voltage, [](int k) { return k < 256 ? 740 : 700; })
                .fill(LogFixture::Speed, [](int k) { return k == 511 ? 65535 : 1500; })
                .writeTo(m_dir->path(), "run.log");
}

void tst_GraphCli::showJsonGivesSettingsAndRanges()
{
    const CliRun run = runCli({"log", "show", m_log, "--json"});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Fixture header codes 2 and 3 are reported as a 200 ms interval, a display time of 20 and a
    // step of 2.
    QCOMPARE(json["record_interval_ms"].toInt(), 200);
    QCOMPARE(json["display_time"].toInt(), 20);
    QCOMPARE(json["horizontal_step"].toInt(), 2);

    const QJsonObject channels = json["channels"].toObject();
    const auto expect = [&channels](const char *key, double min, double max, double mean) {
        const QJsonObject channel = channels[QLatin1String(key)].toObject();
        QCOMPARE(channel["min"].toDouble(), min);
        QCOMPARE(channel["max"].toDouble(), max);
        QCOMPARE(channel["mean"].toDouble(), mean);
    };
    // 256 zeros and 256 hundreds give a mean of 50.
    expect("throttle", 0, 100, 50);
    expect("esc_temp_c", 40, 41, 40.5);
    expect("motor_temp_c", 33, 33, 33);
    // Raw values are shown divided by 100: 740 → 7.4 and 700 → 7.0, with half the samples each, so
    // the mean is 7.2.
    expect("voltage_v", 7.0, 7.4, 7.2);
    // Speed is shown times ten, so 1500 → 15000 rpm and 65535 → 655350, which appears only once in
    // 512 samples.
    expect("rpm", 15000, 655350, (511 * 15000.0 + 655350) / 512);
}

void tst_GraphCli::showJsonGivesNullForUnknownCodes()
{
    // Codes 6 and 8 in the header give null settings instead of an error, and the channels are
    // still summarised from the zero-filled samples.
    const QString odd = LogFixture(6, 8).writeTo(m_dir->path(), "odd.log");
    const CliRun run = runCli({"log", "show", odd, "--json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QVERIFY(json["record_interval_ms"].isNull());
    QVERIFY(json["display_time"].isNull());
    QVERIFY(json["horizontal_step"].isNull());
    QCOMPARE(json["channels"].toObject()["throttle"].toObject()["max"].toInt(), 0);
}

// 512 + 512 + 512 + 100 bytes: throttle and ESC temperature whole, motor
// temperature cut short after 100 samples, no voltage or speed.
void tst_GraphCli::showSaysHowManySamplesACutShortLogHolds()
{
    // 1636 bytes leaves the 512-byte header plus 1124 bytes of sample data.
    const QString cut = LogFixture(2, 3).truncate(1636).writeTo(m_dir->path(), "cut.log");
    const CliRun run = runCli({"log", "show", cut});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(QRegularExpression(QStringLiteral("\r?\n")));
    QVERIFY2(lines.contains(QStringLiteral("Cut short:        motor_temp_c 100, voltage_v 0, rpm 0 of 512 samples")),
             run.out.constData());
    // A whole log must not print the cut-short line at all.
    QVERIFY(!runCli({"log", "show", m_log}).out.contains("Cut short"));

    const QJsonObject channels =
        QJsonDocument::fromJson(runCli({"log", "show", cut, "--json"}).out).object()["channels"].toObject();
    QCOMPARE(channels["esc_temp_c"].toObject()["samples"].toInt(), 512);
    QCOMPARE(channels["motor_temp_c"].toObject()["samples"].toInt(), 100);
    QCOMPARE(channels["rpm"].toObject()["samples"].toInt(), 0);
}

void tst_GraphCli::exportWritesOneRowPerSample()
{
    const QString csv = m_dir->filePath("run.csv");
    const CliRun run = runCli({"log", "export", m_log, "-o", csv});
    QCOMPARE(run.exitCode, 0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Header, one row per sample, and an empty piece after the final newline.
    QCOMPARE(lines.size(), 1 + 512 + 1); // the last line ends with a newline
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(lines[0], QByteArray("time_s,throttle,esc_temp_c,motor_temp_c,voltage_v,rpm"));
    // time_s is the sample index times the 0.2 s interval, and voltage always has two decimals.
    QCOMPARE(lines[1], QByteArray("0,0,40,33,7.40,15000"));
    QCOMPARE(lines[2], QByteArray("0.2,100,40,33,7.40,15000"));
    // Row 512 is sample 511: 511 · 0.2 = 102.2 s, with voltage and rpm after their steps.
    QCOMPARE(lines[512], QByteArray("102.2,100,41,33,7.00,655350"));

    const CliRun toStdout = runCli({"log", "export", m_log});
    QCOMPARE(toStdout.exitCode, 0);
    // Without -o the same CSV goes to stdout, giving 513 newlines for the header and 512 rows.
    QCOMPARE(toStdout.out.count('\n'), 513);
}

void tst_GraphCli::outputThatCannotBeWrittenEndsWithOne_data()
{
    QTest::addColumn<QStringList>("options");
    // The reason column holds the system error text for ENOSPC and for EFBIG.
    QTest::addColumn<QString>("output"); // empty: a file in the test's folder
    QTest::addColumn<qint64>("maxFileBytes");
    QTest::addColumn<QByteArray>("reason");

    // Writing to /dev/full always fails with ENOSPC, whatever the command prints.
    QTest::newRow("show into /dev/full") << QStringList{"show"} << "/dev/full" << CliProcess::kNoLimit
                                         << QByteArray("No space left on device");
    QTest::newRow("show --json into /dev/full") << QStringList{"show", "--json"} << "/dev/full"
                                                << CliProcess::kNoLimit << QByteArray("No space left on device");
    QTest::newRow("export into /dev/full") << QStringList{"export"} << "/dev/full" << CliProcess::kNoLimit
                                           << QByteArray("No space left on device");
    // 12,386 bytes of CSV; the disk takes 8192 of them.
    QTest::newRow("export into a file the disk fills") << QStringList{"export"} << "" << qint64(8192)
                                                       << QByteArray("File too large");
}

// "> out.csv" on a full disk: the command says so and ends with 1.
void tst_GraphCli::outputThatCannotBeWrittenEndsWithOne()
{
#ifdef Q_OS_LINUX
    // Linux only, because /dev/full and the file-size limit are needed.
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(qint64, maxFileBytes);
    QFETCH(QByteArray, reason);

    // Rows with an empty output write to a real file in the temporary folder, so only the size
    // limit can make the write fail.
    const QString target = output.isEmpty() ? m_dir->filePath("out.csv") : output;
    // options.first() is the subcommand, and any remaining flags follow the log path.
    const CliRun run = runCliInto(QStringList{"log", options.first(), m_log} + options.mid(1), target, maxFileBytes);
    // stdout was redirected into the target, so the failure is reported as a stdout write error
    // with the system reason.
    QCOMPARE(run.err, "lumetra-cli: standard output could not be written: " + reason + "\n");
    QCOMPARE(run.exitCode, 1);
#else
    QSKIP("/dev/full and file-size limits are Linux's");
#endif
}

void tst_GraphCli::plotWritesThePlotsAsAPng()
{
    // Second log is the same as the first, except that throttle is a constant 60.
    const QString other = LogFixture(2, 3).fill(LogFixture::Throttle, [](int) { return 60; }).writeTo(m_dir->path(), "other.log");
    const QString png = m_dir->filePath("plots.png");
    const CliRun run = runCli({"log", "plot", m_log, other, "--compare", "--grid", "-o", png});
    QCOMPARE(run.exitCode, 0);
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    // Pixel checks below assume the fixed image width.
    QCOMPARE(image.width(), 1018);
    // Throttle plot: log 1 alternates 0 and 100, over the scale, which grows
    // to 25 a label; log 2's 60 stands at (297 · 25 - 60 · 48) / 25 = 181.8.
    QCOMPARE(image.pixelColor(39, 297), QColor(255, 0, 0));
    // x offset 20 is sample 10 at the default 2 pixels a sample, and it lands on log 2's colour at
    // row 181.
    QCOMPARE(image.pixelColor(39 + 2 * 10, 181), QColor(64, 64, 255));
    // ESC temperature 40 at 3 pixels a degree: 297 - 120 = 177, at the right plot's first column.
    QCOMPARE(image.pixelColor(535, 297 - 120), QColor(255, 0, 0));
}

void tst_GraphCli::plotTakesTheWindowsView_data()
{
    QTest::addColumn<QStringList>("options");
    // Both points must be red, so they are drawn by log 1's curve.
    QTest::addColumn<QPoint>("left");  // a pixel of log 1's curve in the left plot
    QTest::addColumn<QPoint>("right"); // and in the right plot

    // Voltage from sample 100 at 2 pixels a sample: 7.40 V on a scale of 1 V
    // every 30 pixels until sample 256, then 7.00 V; ESC temperature 40.
    QTest::newRow("voltage and ESC temperature from sample 100")
        << QStringList{"--channels", "voltage_v,esc_temp_c", "--from", "100", "--step", "2"}
        << QPoint(39 + 2 * 156, 297 - 210) << QPoint(535, 297 - 120);
    // Sample 511 of the whole log, 444 pixels in: throttle 100, scale 25 a
    // label: (297 · 25 - 100 · 48) / 25 = 105; ESC temperature 41.
    QTest::newRow("whole log") << QStringList{"--fit"} << QPoint(39 + 444, 105) << QPoint(535 + 444, 297 - 123);
    // A view past the last sample ends on it: from 290 at 2 pixels a sample.
    QTest::newRow("from the last sample") << QStringList{"--from", "511"} << QPoint(39 + 2 * 221, 105)
                                          << QPoint(535, 297 - 123);
}

void tst_GraphCli::plotTakesTheWindowsView()
{
    QFETCH(QStringList, options);
    QFETCH(QPoint, left);
    QFETCH(QPoint, right);

    const QString png = m_dir->filePath("view.png");
    const CliRun run = runCli(QStringList{"log", "plot", m_log, "-o", png} + options);
    // On failure the CLI's stderr is shown, which names the rejected option.
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QCOMPARE(image.pixelColor(left), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(right), QColor(255, 0, 0));
}

void tst_GraphCli::plotRefusesViewOptionsItCannotShow_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("a step the logs never use") << QStringList{"--step", "4"}
                                               << QByteArray("--step takes 30, 15, 10, 6, 3, 2 or 1");
    // 512 is one past the last sample index, 511.
    QTest::newRow("past the last sample") << QStringList{"--from", "512"}
                                          << QByteArray("--from takes a sample from 0 to 511");
    QTest::newRow("not a number") << QStringList{"--from", "ten"} << QByteArray("--from takes a sample from 0 to 511");
    QTest::newRow("whole log from a sample") << QStringList{"--fit", "--from", "10"}
                                             << QByteArray("--fit shows the whole log");
    QTest::newRow("one channel") << QStringList{"--channels", "throttle"} << QByteArray("--channels takes LEFT,RIGHT");
    QTest::newRow("no such channel") << QStringList{"--channels", "throttle,volts"}
                                     << QByteArray("--channels takes LEFT,RIGHT");
}

void tst_GraphCli::plotRefusesViewOptionsItCannotShow()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, message);

    const QString png = m_dir->filePath("refused.png");
    const CliRun run = runCli(QStringList{"log", "plot", m_log, "-o", png} + options);
    // Usage errors end with 2, not 1, and nothing is written to the -o path.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QVERIFY(!QFile::exists(png));
}

void tst_GraphCli::plotRefusesLogsThatDiffer()
{
    // Header code 0 instead of 2 makes the record intervals differ, so the logs cannot be
    // compared.
    const QString other = LogFixture(0, 3).writeTo(m_dir->path(), "other.log");
    const QString png = m_dir->filePath("plots.png");
    const CliRun run = runCli({"log", "plot", m_log, other, "--compare", "-o", png});
    // Mismatched logs count as a data error, exit 1, and the PNG is not created.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("The Record Interval Time Error!"));
    QVERIFY(!QFile::exists(png));
}

// The caption over the plots names each log drawn in its curve's colour,
// and the view; the plots stay where the window has them.
void tst_GraphCli::plotNamesItsLogsOverThePlots()
{
    const QString other = LogFixture(2, 3).writeTo(m_dir->path(), "other.log");
    const QString png = m_dir->filePath("plots.png");
    QCOMPARE(runCli({"log", "plot", m_log, other, "--compare", "-o", png}).exitCode, 0);
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    int reddish = 0;
    int bluish = 0;
    int grey = 0;
    // Counts pixels in the top 24 rows only, where the caption is.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Strongly red pixels come from log 1's name in its curve colour.
            reddish += c.red() > c.green() + 80 && c.red() > c.blue() + 80;
            bluish += c.blue() > c.red() + 80 && c.blue() > c.green() + 80;
            // Dark grey pixels come from the caption's view text.
            grey += c.red() == c.green() && c.green() == c.blue() && c.red() < 160;
        }
    }
    QVERIFY(reddish > 20);
    QVERIFY(bluish > 20);
    QVERIFY(grey > 20);
    // Same pixel as in plotWritesThePlotsAsAPng, showing that the caption did not move the plots
    // down.
    QCOMPARE(image.pixelColor(535, 297 - 120), QColor(255, 0, 0));
}

void tst_GraphCli::unreadableFilesExitWithOne_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<QByteArray>("message");

    // A picture renamed.
    const QByteArray png = pngPicture();
    // More than 512 bytes gets the picture past the header-length check. A size that is not a
    // multiple of 512 keeps it from looking like whole sample blocks.
    QVERIFY(png.size() > 512 && png.size() % 512 != 0);

    // A null content means no file is written, so the path does not exist.
    QTest::newRow("show, missing") << "show" << "missing.log" << QByteArray() << QByteArray("cannot read");
    QTest::newRow("export, shorter than its header")
        << "export" << "short.log" << LogFixture(0, 0).truncate(100).bytes()
        << QByteArray("shorter than the 512-byte log header");
    QTest::newRow("plot, shorter than its header") << "plot" << "short.log" << LogFixture(0, 0).truncate(511).bytes()
                                                   << QByteArray("shorter than the 512-byte log header");
    QTest::newRow("show, a picture renamed")
        << "show" << "photo.log" << png
        << QByteArray("is not a data log: its header's record interval code 80 and display time code 78 are "
                      "unknown and its ");
}

void tst_GraphCli::unreadableFilesExitWithOne()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, message);

    const QString path = m_dir->filePath(name);
    if (!content.isNull())
        writeFile(path, content);
    QStringList arguments{"log", action, path};
    // plot needs an output path, and the test gives it one so that only the bad log is at fault.
    if (action == QLatin1String("plot"))
        arguments << "-o" << m_dir->filePath("out.png");
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), run.err.constData());
    // The error names the file, and stdout stays empty.
    QVERIFY(run.err.contains(name.toUtf8()));
    QVERIFY(run.out.isEmpty());
}

void tst_GraphCli::helpDescribesTheCommand()
{
    const CliRun run = runCli({"log", "--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char *usage : {"log show FILE [--json]", "log export FILE [-o OUT.csv]",
                              "log plot LOG1 [LOG2] [--compare] [--grid]",
                              "[--channels LEFT,RIGHT] [--from SAMPLE]", "[--step PX | --fit] -o OUT.png"})
        QVERIFY(run.out.contains(usage));
    // --grid belongs only to plot, so export refuses it as a usage error with exit 2.
    QCOMPARE(runCli({"log", "export", m_log, "--grid"}).exitCode, 2);
}

QTEST_GUILESS_MAIN(tst_GraphCli)
#include "tst_GraphCli.moc"
