#include "tst_UpdateRecovery.h"

#include "KindBench.h"
#include "ScriptedHost.h"

#include "support/TestFiles.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/link/ConnectionMonitor.h"
#include "core/link/MonitorView.h"
#include "core/link/UpdateCommand.h"
#include "core/serial/ManualClock.h"
#include "core/serial/PortFinder.h"
#include "core/serial/PortOpener.h"
#include "core/serial/PortSource.h"
#include "core/serial/SerialSession.h"
#include "core/update/MonitorControl.h"
#include "core/update/UpdateContext.h"
#include "sim/MemoryPort.h"
#include "sim/MemoryWire.h"
#include "sim/RecordReplies.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {
enum class Fault {
    Unplugged,  // the port goes away; the device stays powered, as it is
    Deaf,       // the device hears nothing more, as through a loose cable
};

// Between the adaptor and the device: once armed, lets that many of the
// host's bytes through, then unplugs the link or swallows what comes,
// until it is mended. It counts the bytes the device heard.
class FaultyLink : public DeviceModel
{
public:
    FaultyLink(std::unique_ptr<DeviceModel> device, Fault fault)
        : m_device(std::move(device))
        , m_fault(fault)
    {
    }

    void onByte(quint8 byte, DeviceLink &link) override
    {
        if (m_left == 0) {
            if (m_fault == Fault::Unplugged)
                link.unplug();
            return;
        }
        if (m_left > 0)
            --m_left;
        ++m_heard;
        m_device->onByte(byte, link);
    }
    void onLineSettings(quint32 baudRate) override { m_device->onLineSettings(baudRate); }
    void setReplyDelay(quint32 ms) override { m_device->setReplyDelay(ms); }

    void arm(qint64 bytesThrough) { m_left = bytesThrough; }
    void mend() { m_left = -1; }
    qint64 heard() const { return m_heard; }

private:
    std::unique_ptr<DeviceModel> m_device;
    Fault m_fault;
    qint64 m_left = -1;
    qint64 m_heard = 0;
};

// Opens the wire the device is on now; an unplugged one is no port.
struct WireOpener : PortOpener {
    std::unique_ptr<MemoryWire> *wire;
    std::unique_ptr<SerialPort> open(const QString &, QString *errorText) override
    {
        if ((*wire)->isUnplugged()) {
            *errorText = QStringLiteral("No such device");
            return nullptr;
        }
        return std::make_unique<MemoryPort>(**wire);
    }
};

struct NoPorts : PortSource {
    QList<PortInfo> ports() override { return {}; }
};

struct QuietView : MonitorView {
    void showConnection(ConnectionState, ConnectionState) override {}
    void showVersion(const QString &) override {}
    void showMessage(const QString &) override {}
    void showOpenProblem(const QString &) override {}
};

// A device of one kind on a port the monitor opens, updated as the Update
// button does it: the monitor is the update's, and finds the device again
// after a failure.
struct RecoveryBench : MonitorControl {
    RecoveryBench(int kind, Fault fault)
        : m_kind(DeviceKindRegistry::find(kind))
        , m_fault(fault)
        , m_finder(m_source)
        , m_session(m_clock)
        , m_monitor(m_session, m_finder, m_view)
        , m_host(m_clock, m_events)
    {
        switchOn();
        m_opener.wire = &m_wire;
        m_session.setPortOpener(&m_opener);
        m_monitor.setPortOverride(QStringLiteral("ttyUSB0"));
        m_monitor.chooseKind(*m_kind);
        m_host.m_fileToChoose = writeFile(m_dir.filePath(QStringLiteral("fw")), KindBench::fileOf(kind));
    }

    // The device on a wire of its own. The port the program still holds on
    // an unplugged wire fails from then on, as a real one does.
    void plugIn()
    {
        if (m_wire)
            m_oldWires.push_back(std::move(m_wire));
        m_wire = std::make_unique<MemoryWire>(m_clock, m_model.get());
    }

    // A device as it starts, on a wire of its own.
    void switchOn()
    {
        if (m_model)
            m_oldModels.push_back(std::move(m_model));
        DeviceModel *device = nullptr;
        const auto faultyLink = [this](std::unique_ptr<DeviceModel> inner) {
            auto link = std::make_unique<FaultyLink>(std::move(inner), m_fault);
            m_link = link.get();
            return link;
        };
        m_model = KindBench::makeModel(m_kind->number(), device, m_units, faultyLink);
        if (m_wire)
            m_wire->unplug();
        plugIn();
    }

    // What the failure box says to do, if the update failed.
    void followTheAdvice()
    {
        m_link->mend();
        const bool powerCycle = !m_host.m_failures.isEmpty()
            && m_host.m_failures.last().m_restart == UpdateFailure::Restart::AfterPowerCycle;
        if (powerCycle)
            switchOn();
        else if (m_wire->isUnplugged())
            plugIn();
    }

    // The monitor's ticks, 500 ms apart, until the device answers.
    bool connect()
    {
        for (int tick = 0; tick < 40; ++tick) {
            m_monitor.onTimer();
            if (m_monitor.deviceState() == ConnectionState::Connected)
                return true;
            m_clock.advance(500);
        }
        return false;
    }

    // Whether it ended with the success texts.
    bool update()
    {
        const int failures = m_host.m_failures.size();
        m_host.m_statuses.clear();
        UpdateCommand(UpdateContext{m_session, m_host, *this}).onUpdate(m_kind);
        return m_host.m_failures.size() == failures && !m_host.m_statuses.isEmpty()
            && m_host.m_statuses.last().m_text.compare(QStringLiteral("SUCCESSFULL"), Qt::CaseInsensitive) == 0;
    }

    void stopMonitor() override {}
    void restartMonitor() override {}
    ConnectionState adaptorState() const override { return m_monitor.adaptorState(); }
    ConnectionState deviceState() const override { return m_monitor.deviceState(); }
    void dropConnection() override { m_monitor.dropConnection(); }
    void markUpdateDone() override { m_monitor.markUpdateDone(); }

    const DeviceKind *m_kind;
    Fault m_fault;
    ManualClock m_clock;
    std::vector<std::unique_ptr<DeviceModel>> m_oldModels;
    std::unique_ptr<DeviceModel> m_model;
    FaultyLink *m_link = nullptr;
    RecordReplies *m_units = nullptr;
    std::unique_ptr<MemoryWire> m_wire;
    std::vector<std::unique_ptr<MemoryWire>> m_oldWires;
    NoPorts m_source;
    PortFinder m_finder;
    WireOpener m_opener;
    QuietView m_view;
    SerialSession m_session;
    ConnectionMonitor m_monitor;
    QStringList m_events;
    ScriptedHost m_host;
    QTemporaryDir m_dir;
};

// What the device hears of an update that goes through.
qint64 bytesOfAnUpdate(int kind)
{
    RecoveryBench bench(kind, Fault::Deaf);
    if (!bench.connect())
        return -1;
    const qint64 before = bench.m_link->heard();
    return bench.update() ? bench.m_link->heard() - before : -1;
}
}
Q_DECLARE_METATYPE(Fault)

void tst_UpdateRecovery::nextUpdateSucceedsWhereverTheLastFailed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Fault>("fault");

    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        QTest::addRow("kind %d, unplugged", kind->number()) << kind->number() << Fault::Unplugged;
        QTest::addRow("kind %d, deaf", kind->number()) << kind->number() << Fault::Deaf;
    }
}

// The fault comes after each byte of an update in turn, the closing
// commands' too; the user then does what the failure box says (connect the
// device again, or switch it off and on), the monitor finds it, and the next
// update sends every unit once, in order.
void tst_UpdateRecovery::nextUpdateSucceedsWhereverTheLastFailed()
{
    QFETCH(int, kind);
    QFETCH(Fault, fault);
    const qint64 updateBytes = bytesOfAnUpdate(kind);
    QVERIFY(updateBytes > 0);

    for (qint64 through = 0; through < updateBytes; ++through) {
        RecoveryBench bench(kind, fault);
        QVERIFY(bench.connect());
        bench.m_link->arm(through);
        bench.update();
        bench.followTheAdvice();

        QVERIFY2(bench.connect(), qPrintable(QStringLiteral("after %1 bytes: not found again").arg(through)));
        const int before = bench.m_units->received().size();
        const QString what = QStringLiteral("after %1 bytes: %2").arg(through).arg(bench.m_events.join(QLatin1Char('|')));
        QVERIFY2(bench.update(), qPrintable(what));
        QCOMPARE(bench.m_units->received().mid(before), KindBench::unitsOf(kind));
    }
}

QTEST_GUILESS_MAIN(tst_UpdateRecovery)
