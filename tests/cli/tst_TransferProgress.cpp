// What lumetra-cli update says of a running transfer: the bytes, the rate,
// the time left, one line a tenth without a terminal, and the summary.
#include "cli/CliUpdateHost.h"
#include "core/update/TransferMeter.h"
#include "core/update/UpdateStatus.h"

#include <QtTest>

#include <cstdio>

class tst_TransferProgress : public QObject
{
    Q_OBJECT

private slots:
    void progressText_data();
    void progressText();
    void summaryOfATransfer();
    void summaryCountsWhatWentOut();
    void aNewStartCountsTheRateAfresh();
    void durations_data();
    void durations();
    void withoutATerminalOneLineEachTenth();
};

void tst_TransferProgress::progressText_data()
{
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("atMs");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing sent yet") << qint64(0) << qint64(100024) << qint64(0) << "0% 0 of 100024 bytes";
    QTest::newRow("a third at 3 kB/s")
        << qint64(33000) << qint64(100024) << qint64(11000) << "32% 33000 of 100024 bytes, 3.00 kB/s, 23 s left";
    QTest::newRow("a minute and more left")
        << qint64(10000) << qint64(100024) << qint64(10000) << "9% 10000 of 100024 bytes, 1.00 kB/s, 1 min 31 s left";
    QTest::newRow("an empty file") << qint64(0) << qint64(0) << qint64(500) << "0% 0 of 0 bytes";
}

void tst_TransferProgress::progressText()
{
    QFETCH(qint64, sent);
    QFETCH(qint64, total);
    QFETCH(qint64, atMs);
    QFETCH(QString, text);

    TransferMeter meter;
    meter.record(0, total, 0);
    meter.record(sent, total, atMs);
    QCOMPARE(meter.progressText(), text);
}

void tst_TransferProgress::summaryOfATransfer()
{
    TransferMeter meter;
    meter.record(0, 100024, 1000);
    meter.record(50000, 100024, 17000);
    meter.finish(34700, 100024);
    QCOMPARE(meter.summaryText(), QStringLiteral("Sent 100024 bytes in 33.7 s, 2.97 kB/s"));
}

// The bytes that went out, not the file's length, which counts a program-card
// file's tail too; the time from the start, before the first unit was
// accepted; no rate where the clock saw no time pass.
void tst_TransferProgress::summaryCountsWhatWentOut()
{
    TransferMeter card;
    card.start(0);
    card.record(1414, 3000, 1000);
    card.record(2828, 3000, 2000);
    card.finish(2500, 2828);
    QCOMPARE(card.summaryText(), QStringLiteral("Sent 2828 bytes in 2.5 s, 1.13 kB/s"));

    TransferMeter oneRecord;
    oneRecord.start(100);
    oneRecord.record(40, 40, 112);
    oneRecord.finish(112, 40);
    QCOMPARE(oneRecord.summaryText(), QStringLiteral("Sent 40 bytes in 0.0 s, 3.33 kB/s"));

    TransferMeter instant;
    instant.start(7);
    instant.record(24, 24, 7);
    instant.finish(7, 24);
    QCOMPARE(instant.summaryText(), QStringLiteral("Sent 24 bytes in less than 1 ms"));
}

// The expansion unit sends its file again from the first line after a record
// got no answer: what went out before says nothing of the rate now.
void tst_TransferProgress::aNewStartCountsTheRateAfresh()
{
    TransferMeter meter;
    meter.record(0, 4000, 0);
    meter.record(2000, 4000, 1000);
    meter.record(0, 4000, 5000);
    meter.record(1000, 4000, 6000);
    QCOMPARE(meter.progressText(), QStringLiteral("25% 1000 of 4000 bytes, 1.00 kB/s, 3 s left"));
    meter.finish(8000, 4000);
    QCOMPARE(meter.summaryText(), QStringLiteral("Sent 4000 bytes in 8.0 s, 0.50 kB/s"));
}

void tst_TransferProgress::durations_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 s";
    QTest::newRow("59") << qint64(59) << "59 s";
    QTest::newRow("60") << qint64(60) << "1 min 00 s";
    QTest::newRow("3725") << qint64(3725) << "62 min 05 s";
}

void tst_TransferProgress::durations()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(TransferMeter::durationText(seconds), text);
}

// A log or a pipe gets one line as each tenth of the file is reached, not
// one for every accepted unit.
void tst_TransferProgress::withoutATerminalOneLineEachTenth()
{
    std::FILE *out = std::tmpfile();
    QVERIFY(out);
    {
        CliUpdateHost host(QStringLiteral("firmware"), true, UpdateTexts{}, out);
        for (qint64 sent = 0; sent < 100000; sent += 2500)
            host.showStatus({UpdateStatus::Stage::Transferring, UpdateStatus::Wording::Fixed, sent, 100000});
        host.showStatus({UpdateStatus::Stage::Finished, UpdateStatus::Wording::Fixed, 100000, 100000});
    }
    std::rewind(out);
    QByteArray written;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        written.append(buffer, qsizetype(n));
    std::fclose(out);

    const QList<QByteArray> lines = written.trimmed().split('\n');
    QCOMPARE(lines.size(), 11);
    for (int tenth = 0; tenth < 10; ++tenth) {
        const QByteArray start = "Transferring " + QByteArray::number(tenth * 10) + "% "
                                 + QByteArray::number(tenth * 10000) + " of 100000 bytes";
        QVERIFY2(lines[tenth].startsWith(start), lines[tenth].constData());
    }
    QCOMPARE(lines.last(), QByteArray("FINISHED"));
}

QTEST_GUILESS_MAIN(tst_TransferProgress)
#include "tst_TransferProgress.moc"
