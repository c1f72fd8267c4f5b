// Ending the program while the link works: every wait is cut short, the link
// thread is joined, and the window's host asks and shows nothing once
// detached.
#include "support/HexBytes.h"
#include "support/MonitorBench.h"
#include "support/TestFiles.h"

#include "core/app/EndSignals.h"
#include "core/link/LinkThread.h"
#include "core/link/LinkWorker.h"
#include "core/serial/SteadyClock.h"
#include "core/update/UpdateStatus.h"
#include "sim/ProgramCardModel.h"
#include "windows/main/MainWindow.h"
#include "windows/main/WindowUpdateHost.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>

namespace {
// Virtual time that can be made to stand still: a wait then holds its
// thread until the waits are cancelled, as a real wait on a silent device
// would for seconds.
class StallingClock : public ManualClock
{
public:
    void waitMs(quint32 ms) override
    {
        if (m_stalled) {
            m_holding = true;
            while (!waitsCancelled())
                sleepUnlessCancelled(1000);
        }
        ManualClock::waitMs(ms);
    }

    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_holding{false};
};

// Confirms at once and stalls the clock as the file is chosen, so that the
// update's first wait holds the link thread.
struct StallingHost : UpdateHost {
    StallingHost(StallingClock &clock, const QString &file)
        : clock(clock)
        , file(file)
    {
    }
    QString chooseFile(const QString &, const QString &) override
    {
        clock.m_stalled = true;
        return file;
    }
    bool askOkCancel(const QString &, Icon) override { return true; }
    void showMessage(const QString &text, Icon) override
    {
        const QMutexLocker lock(&mutex);
        messages << text;
    }
    void showStatus(const UpdateStatus &) override {}

    StallingClock &clock;
    QString file;
    QMutex mutex;
    QStringList messages;
};

QString controlText(const QWidget &window, int id)
{
    return window.findChild<QLabel *>(QString::number(id))->text();
}
}

class tst_CleanEnd : public QObject
{
    Q_OBJECT

private slots:
    void realWaitEndsWhenCancelled();
    void linkEndedMidUpdateJoinsWithTheFailureEnding();
    void detachedHostReleasesAWaitingQuestionAndShowsNothing();
    void endSignalsReachTheEventLoop_data();
    void endSignalsReachTheEventLoop();
};

// Were the cancellation lost, the wait would hold the test for an hour.
void tst_CleanEnd::realWaitEndsWhenCancelled()
{
    SteadyClock clock;
    std::atomic<bool> waiting{false};
    std::thread waiter([&] {
        waiting = true;
        clock.waitMs(3600 * 1000);
    });
    QTRY_VERIFY(waiting.load());
    clock.cancelWaits();
    waiter.join();
    QVERIFY(clock.waitsCancelled());
}

// The program card's update holds the link thread in its pause after the
// first record; ending the link cuts the pause short, the next exchange
// fails and the update ends with its failure ending before the thread joins.
void tst_CleanEnd::linkEndedMidUpdateJoinsWithTheFailureEnding()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("card.upd")), hex("0300010203" "0200AABB"));

    auto *clock = new StallingClock;
    ProgramCardModel card;
    MemoryWire wire(*clock, &card);
    auto source = std::make_unique<FakePortSource>();
    source->add(0x03EB, 0x6119, QStringLiteral("A1"), QStringLiteral("ttyACM0"));
    StallingHost host(*clock, path);
    auto link = std::make_unique<LinkThread>(std::unique_ptr<Clock>(clock), std::move(source),
                                             std::make_unique<FakeOpener>(wire));
    QList<QPair<ConnectionState, ConnectionState>> states;
    connect(link->worker(), &LinkWorker::connectionChanged, this,
            [&states](ConnectionState adaptor, ConnectionState device) { states.append({adaptor, device}); });
    link->setUpdateHost(&host);
    link->chooseKind(2);
    link->startMonitor();
    const QPair<ConnectionState, ConnectionState> connected{ConnectionState::Connected, ConnectionState::Connected};
    QTRY_VERIFY_WITH_TIMEOUT(states.contains(connected), 5000);
    QVERIFY(link->startUpdate());
    QTRY_VERIFY_WITH_TIMEOUT(clock->m_holding.load(), 5000);

    link.reset();

    QCOMPARE(host.messages, QStringList{"Update Error: Data transfer error! (record 1 at file byte 0)"});
    QList<QByteArray> records;
    for (const MemoryWire::Event &event : wire.trace())
        if (event.type == MemoryWire::Event::HostWrite && event.bytes != ProgramCardModel::probePacket())
            records << event.bytes;
    QCOMPARE(records, QList<QByteArray>{QByteArray::fromHex("0300010203")});
    QTRY_COMPARE(states.last(), qMakePair(ConnectionState::Off, ConnectionState::Off));
}

void tst_CleanEnd::detachedHostReleasesAWaitingQuestionAndShowsNothing()
{
    MainWindow window;
    WindowUpdateHost host(&window);
    std::atomic<bool> asking{false};
    bool answer = true;
    // The window's thread takes no event until the host is detached, so the
    // question stays queued, as it does when the program ends before the
    // window gets to it.
    std::thread link([&] {
        asking = true;
        answer = host.askOkCancel(QStringLiteral("Run Update!"), UpdateHost::Icon::Warning);
    });
    while (!asking)
        QThread::yieldCurrentThread();
    QThread::msleep(50);

    host.detach();
    link.join();
    QVERIFY(!answer);

    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activeModalWidget());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(), [](QWidget *w) { return qobject_cast<QMessageBox *>(w); }));

    // From now on every question gets "cancel" at once and nothing reaches the window.
    QString chosen = QStringLiteral("not asked");
    std::thread later([&] {
        chosen = host.chooseFile(QStringLiteral("config Files (*.*)|*.*"), QStringLiteral("*.*"));
        host.showMessage(QStringLiteral("Update Error: Data transfer error!"), UpdateHost::Icon::None);
        host.showStatus(UpdateStatus{UpdateStatus::Stage::Transferring, UpdateStatus::Wording::Fixed, 1, 2});
    });
    later.join();
    QCOMPARE(chosen, QString());
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(controlText(window, 1005), QString());
}

void tst_CleanEnd::endSignalsReachTheEventLoop_data()
{
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void tst_CleanEnd::endSignalsReachTheEventLoop()
{
    QFETCH(int, signal);
    EndSignals endSignals;
    QSignalSpy ended(&endSignals, &EndSignals::endRequested);

    std::raise(signal);

    QTRY_COMPARE(ended.count(), 1);
}

QTEST_MAIN(tst_CleanEnd)
#include "tst_CleanEnd.moc"
