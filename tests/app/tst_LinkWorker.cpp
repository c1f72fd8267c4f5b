// The link thread's worker: the lamps show the states an update leaves, and
// the update is known to run while it runs.
#include "support/HexBytes.h"
#include "support/MonitorBench.h"
#include "support/TestFiles.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/ProbeContext.h"
#include "core/link/LinkWorker.h"
#include "sim/ProgramCardModel.h"
#include "core/update/UpdateHost.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Offers the bench's file whenever asked, answers OK to every question, records each message's
// text and ignores status.
struct RecordingHost : UpdateHost {
    QString file;
    QStringList messages;
    QString chooseFile(const QString &, const QString &) override { return file; }
    bool askOkCancel(const QString &, Icon) override { return true; }
    void showMessage(const QString &text, Icon) override { messages << text; }
    void showStatus(const UpdateStatus &) override {}
};

// A kind whose update only looks at the worker running it.
class WatchingKind : public DeviceKind
{
public:
    // Kind number 6 with fixed USB ids and 19200 baud; it keeps a reference to the worker, which
    // must outlive it.
    explicit WatchingKind(const LinkWorker &worker)
        : DeviceKind({6, "watching", "Watching", UsbMatch::ids(0x03EB, 0x6119), false, 19200})
        , m_worker(worker)
    {
    }
    // Answers every probe, so the monitor finds the device as soon as it probes.
    void probe(ProbeContext &context) const override { context.answered(); }
    bool readsVersion() const override { return false; }
    QString versionText(const quint8 *) const override { return {}; }
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::ProgramCard; }
    PreparedTransfer prepareTransfer(const QString &) const override { return {}; }
    // Const as the interface requires, so the fields it sets are mutable.
    void runUpdate(const UpdateContext &) const override
    {
        ++m_runs;
        // Asks the worker, from inside the update, whether an update is running.
        m_runningSeen = m_worker.isUpdateRunning();
    }
    UpdatePlan planTransfer(const PreparedTransfer &) const override { return {}; }

    const LinkWorker &m_worker;
    mutable int m_runs = 0;
    mutable bool m_runningSeen = false;
};
}

// A link worker connected to a program card on virtual time, with a
// one-record update file ready.
struct WorkerBench {
    // Members are built in declaration order, so the clock and the card exist before the wire, and
    // the port source and opener before the worker.
    WorkerBench()
        : wire(clock, &card)
        , opener(wire)
        , worker(clock, source, opener)
    {
        path = writeFile(dir.filePath(QStringLiteral("card.upd")), hex("0300010203"));
        // One port with the program card's USB ids; host.file makes the update read the file
        // written above.
        source.add(0x03EB, 0x6119, QStringLiteral("A1"), QStringLiteral("ttyACM0"));
        host.file = path;
        worker.setUpdateHost(&host);
        // Kind 2 is the program card; two monitor ticks run before each test's own steps.
        worker.chooseKind(2);
        worker.monitor().onTimer();
        worker.monitor().onTimer();
    }

    QTemporaryDir dir;
    QString path;
    ProgramCardModel card;
    ManualClock clock;
    MemoryWire wire;
    FakePortSource source;
    FakeOpener opener;
    LinkWorker worker;
    RecordingHost host;
};

class tst_LinkWorker : public QObject
{
    Q_OBJECT

private slots:
    void lampsFollowBothEndings_data();
    void lampsFollowBothEndings();
    void updateRunsAsTheOneRunningUpdate();
};

void tst_LinkWorker::lampsFollowBothEndings_data()
{
    QTest::addColumn<int>("silentRecords");
    QTest::addColumn<ConnectionState>("adaptorState");
    QTest::addColumn<ConnectionState>("deviceState");

    // With 0 silent records the update succeeds and with 4 it fails, as the row names say.
    QTest::newRow("success: device state 1 until it answers again")
        << 0 << ConnectionState::Connected << ConnectionState::Silent;
    QTest::newRow("failure: both states 0, shown before the box") << 4 << ConnectionState::Off << ConnectionState::Off;
}

void tst_LinkWorker::lampsFollowBothEndings()
{
    QFETCH(int, silentRecords);
    QFETCH(ConnectionState, adaptorState);
    QFETCH(ConnectionState, deviceState);
    WorkerBench bench;
    bench.card.records().silentFor(silentRecords);
    LinkWorker &worker = bench.worker;

    // Spies on connectionChanged; only the last emission, the states the update leaves, is
    // compared.
    QSignalSpy states(&worker, &LinkWorker::connectionChanged);
    // The update flag is claimed first; runUpdate then runs on the test's thread.
    QVERIFY(worker.tryBeginUpdate());
    worker.runUpdate();
    QVERIFY(!states.isEmpty());
    QCOMPARE(qvariant_cast<ConnectionState>(states.last().at(0)), adaptorState);
    QCOMPARE(qvariant_cast<ConnectionState>(states.last().at(1)), deviceState);
    // A failure shows exactly one message, and a success none.
    QCOMPARE(bench.host.messages.size(), silentRecords ? 1 : 0);
    // updateDone is true only after a successful update.
    QCOMPARE(worker.monitor().updateDone(), silentRecords == 0);
}

// One flag says an update runs: the worker's, claimed before the update is
// queued and given back when it has ended.
void tst_LinkWorker::updateRunsAsTheOneRunningUpdate()
{
    WorkerBench bench;
    LinkWorker &worker = bench.worker;
    // Declared after the bench, so it is destroyed first and its worker reference never outlives
    // the worker.
    const WatchingKind kind(worker);
    // Chosen on the monitor directly, in place of the program card kind the bench chose.
    worker.monitor().chooseKind(kind);
    // Opens the port; drops the tick after the card's answer; probes.
    for (int tick = 0; tick < 3; ++tick)
        worker.monitor().onTimer();
    QCOMPARE(worker.monitor().deviceState(), ConnectionState::Connected);

    QVERIFY(worker.tryBeginUpdate());
    // A second claim while the first still holds is refused.
    QVERIFY(!worker.tryBeginUpdate());
    worker.runUpdate();

    // The update ran once, on the chosen kind, and saw the flag set while it ran.
    QCOMPARE(kind.m_runs, 1);
    QVERIFY(kind.m_runningSeen);
    // runUpdate gave the flag back, so a new claim succeeds.
    QVERIFY(!worker.isUpdateRunning());
    QVERIFY(worker.tryBeginUpdate());
}

QTEST_GUILESS_MAIN(tst_LinkWorker)
#include "tst_LinkWorker.moc"
