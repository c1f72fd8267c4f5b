// The link thread's worker: the lamps show the states an update leaves.
#include "support/MonitorBench.h"

#include "core/link/LinkWorker.h"
#include "sim/ProgramCardModel.h"
#include "core/update/UpdateHost.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct RecordingHost : UpdateHost {
    QString file;
    QStringList messages;
    QString ChooseFile(const QString &, const QString &) override { return file; }
    bool AskOkCancel(const QString &, Icon) override { return true; }
    void ShowMessage(const QString &text, Icon) override { messages << text; }
    void SetStatusText(const QString &) override {}
    void SetSentBytesText(const QString &) override {}
};
}

// A link worker connected to a program card on virtual time, with a
// one-record update file ready.
struct WorkerBench {
    WorkerBench()
        : wire(clock, &card)
        , opener(wire)
        , worker(clock, source, opener)
    {
        path = dir.filePath(QStringLiteral("card.upd"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromHex("0300010203"));
        file.close();
        source.add(0x03EB, 0x6119, QStringLiteral("A1"), QStringLiteral("ttyACM0"));
        host.file = path;
        worker.setUpdateHost(&host, UpdateTexts{QStringLiteral("Finished"), QStringLiteral("Successfull"),
                                                QStringLiteral("Transferring...")});
        worker.chooseKind(2);
        worker.monitor().OnTimer();
        worker.monitor().OnTimer();
    }

    QTemporaryDir dir;
    QString path;
    ProgramCardModel card;
    ManualClock clock;
    MemoryWire wire;
    FakeDeviceSource source;
    FakeOpener opener;
    LinkWorker worker;
    RecordingHost host;
};

class TestLinkWorker : public QObject
{
    Q_OBJECT

private slots:
    void lampsFollowBothEndings_data();
    void lampsFollowBothEndings();
};

void TestLinkWorker::lampsFollowBothEndings_data()
{
    QTest::addColumn<int>("silentRecords");
    QTest::addColumn<int>("adaptorState");
    QTest::addColumn<int>("deviceState");

    QTest::newRow("success: device state 1 until it answers again") << 0 << 2 << 1;
    QTest::newRow("failure: both states 0, shown before the box") << 4 << 0 << 0;
}

void TestLinkWorker::lampsFollowBothEndings()
{
    QFETCH(int, silentRecords);
    QFETCH(int, adaptorState);
    QFETCH(int, deviceState);
    WorkerBench bench;
    bench.card.records().silentFor(silentRecords);
    LinkWorker &worker = bench.worker;

    QSignalSpy states(&worker, &LinkWorker::connectionChanged);
    QVERIFY(worker.tryBeginUpdate());
    worker.runUpdate();
    QVERIFY(!states.isEmpty());
    QCOMPARE(states.last().at(0).toInt(), adaptorState);
    QCOMPARE(states.last().at(1).toInt(), deviceState);
    QCOMPARE(bench.host.messages.size(), silentRecords ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestLinkWorker)
#include "tst_LinkWorker.moc"
