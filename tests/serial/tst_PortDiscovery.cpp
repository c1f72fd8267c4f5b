// Finding the device's port among the host's serial ports by its USB
// identity, and opening it.
#include "support/MonitorBench.h"
#include "support/RealWorldPorts.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/serial/CachedPortSource.h"
#include "core/serial/DeviceFolderStamp.h"
#include "core/serial/UsbMatch.h"
#include "sim/ScriptedModel.h"

#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {
// One fake USB port: the vendor and product ids and the serial number a match may test, and the
// port name the finder returns when this entry matches.
struct Entry {
    quint16 vid;
    quint16 pid;
    const char *serial;
    const char *port;
};
using Entries = QList<Entry>;

// Adds the entries in the order given, so a row where two ports match ("first of two wins")
// depends on this order. The texts are taken as Latin-1.
void fill(FakePortSource &source, const Entries &entries)
{
    for (const Entry &e : entries)
        source.add(e.vid, e.pid, QString::fromLatin1(e.serial), QString::fromLatin1(e.port));
}

// A port on the board, not on USB, whose driver reports a serial number too.
PortInfo builtInPort()
{
    // Only the port name and the serial number are set, with no USB ids. findPort puts this port
    // first in every source, so the row "only a port not on USB has the serial" expects no port
    // even though this serial number equals the match text exactly.
    PortInfo port;
    port.portName = QStringLiteral("ttyS0");
    port.serialNumber = QStringLiteral("LMT-001");
    return port;
}

// Kind 5 is dereferenced without a check, so the registry must hold it. The tick tests rely on its
// match accepting a 0x10C4:0xEA60 port, because they expect the session to open on one.
void chooseExpansionUnit(MonitorBench &bench)
{
    bench.monitor.chooseKind(*DeviceKindRegistry::find(5));
}

// current() returns whatever the test last put in value. An empty value is the stamp's way of
// saying it cannot tell, and the cached source then lists the ports on every call.
struct FakeStamp : PortChangeStamp {
    QByteArray value;
    QByteArray current() override { return value; }
};

#ifdef Q_OS_LINUX
// Sets a folder's modification time to that many seconds ago, as though it
// had last changed then.
bool changedSecondsAgo(const QString &folder, int seconds)
{
    // The same moment is given for both entries, access time then modification time. A flags value
    // of 0 follows symbolic links. The result is true only when utimensat succeeds.
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
}
#endif
}
// These declarations let the QtTest data columns hold these types. They sit outside the anonymous
// namespace because the macro must be used at global scope.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(UsbMatch)
Q_DECLARE_METATYPE(PortInfo)

class tst_PortDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void findPort_data();
    void findPort();
    void portsAsRealDriversPresentThem_data();
    void portsAsRealDriversPresentThem();
    void portsAreListedAgainOnlyWhenTheyMayHaveChanged();
    void folderStampFollowsTheDeviceFolders();
    void matchTexts_data();
    void matchTexts();
    void openConfiguresAndClears();
    void tickOnAnOpenSessionLooksNothingUp();
    void tickRetriesDiscoveryAfterNothingWasFound();
    void portRefusingSettingsIsStillUsed();
    void portOverrideSkipsDiscovery();
};

// Each row gives a match, the devices added after the built-in port, and the expected port name,
// where an empty name means nothing was found. For example, the serial number "XLMT-0012" contains
// "LMT-001" and matches, while "LMT-01" and "LMT001" each lack part of it and do not.
void tst_PortDiscovery::findPort_data()
{
    QTest::addColumn<UsbMatch>("match");
    QTest::addColumn<Entries>("devices");
    QTest::addColumn<QString>("port");

    const UsbMatch unitIds = UsbMatch::ids(0x10C4, 0xEA60);
    const UsbMatch adaptor = UsbMatch::serialNumber(QStringLiteral("LMT-001"));
    const Entry expansion{0x10C4, 0xEA60, "0001", "ttyUSB0"};
    const Entry card{0x03EB, 0x6119, "ABC", "ttyACM0"};
    QTest::newRow("expansion unit") << unitIds << Entries{card, expansion} << "ttyUSB0";
    QTest::newRow("program card") << UsbMatch::ids(0x03EB, 0x6119) << Entries{expansion, card} << "ttyACM0";
    QTest::newRow("adaptor by its serial number") << adaptor << Entries{card, {0x0403, 0x6001, "LMT-001", "ttyUSB3"}}
                                                  << "ttyUSB3";
    // Matching by serial number ignores case: "lmt-001" is found by a match on "LMT-001".
    QTest::newRow("adaptor serial in lower case") << adaptor << Entries{{0x0403, 0x6001, "lmt-001", "ttyUSB3"}}
                                                  << "ttyUSB3";
    QTest::newRow("a serial number that holds the text") << adaptor << Entries{{0x0403, 0x6001, "XLMT-0012", "ttyUSB3"}}
                                                         << "ttyUSB3";
    QTest::newRow("a serial number that holds part of the text")
        << adaptor << Entries{{0x0403, 0x6001, "LMT-01", "ttyUSB3"}, {0x0403, 0x6001, "LMT001", "ttyUSB4"}} << "";
    QTest::newRow("first of two wins") << unitIds << Entries{expansion, {0x10C4, 0xEA60, "0002", "ttyUSB1"}}
                                       << "ttyUSB0";
    // Both ids must agree. 0x10C4:0xEA61 shares the vendor id but is rejected.
    QTest::newRow("same vendor, other product") << unitIds << Entries{{0x10C4, 0xEA61, "0001", "ttyUSB0"}} << "";
    // An ids match does not look in the serial number, even when it spells the same digits.
    QTest::newRow("ids where the serial number is") << unitIds << Entries{{0x0403, 0x6001, "10C4EA60", "ttyUSB0"}}
                                                    << "";
    QTest::newRow("only a port not on USB has the serial") << adaptor << Entries{} << "";
    QTest::newRow("other devices only") << unitIds << Entries{card} << "";
}

// The built-in port comes before the row's devices. This lets rows check that it is never what a
// serial-number match returns.
void tst_PortDiscovery::findPort()
{
    QFETCH(UsbMatch, match);
    QFETCH(Entries, devices);
    QFETCH(QString, port);
    FakePortSource source;
    source.list.append(builtInPort());
    fill(source, devices);
    QCOMPARE(PortFinder(source).find(match), port);
}

// There is one row for each recorded real port, with the numbers of the kinds that are expected to
// accept it.
void tst_PortDiscovery::portsAsRealDriversPresentThem_data()
{
    QTest::addColumn<PortInfo>("port");
    QTest::addColumn<QList<int>>("kinds");

    for (const RealWorldPort &real : realWorldPorts())
        QTest::newRow(real.name) << real.port << real.kinds;
}

// Every registered kind is tried in registry order. The result must equal kinds exactly, so an
// extra match, a missing match or a different registry order all fail.
void tst_PortDiscovery::portsAsRealDriversPresentThem()
{
    QFETCH(PortInfo, port);
    QFETCH(QList<int>, kinds);
    QList<int> matching;
    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        if (kind->match().matches(port))
            matching << kind->number();
    }
    QCOMPARE(matching, kinds);
}

// Listing the host's ports is what an idle monitor spends its time on; it
// lists them again when the stamp says they may have changed, or cannot say.
void tst_PortDiscovery::portsAreListedAgainOnlyWhenTheyMayHaveChanged()
{
    // References are kept before the objects are moved into cached. The objects live on inside
    // cached, so the test can still add ports, change the stamp and read host.calls.
    auto listing = std::make_unique<FakePortSource>();
    FakePortSource &host = *listing;
    auto changes = std::make_unique<FakeStamp>();
    FakeStamp &stamp = *changes;
    stamp.value = "idle";
    CachedPortSource cached(std::move(listing), std::move(changes));
    const PortFinder finder(cached);
    const UsbMatch unit = UsbMatch::ids(0x10C4, 0xEA60);

    // With the stamp unchanged at "idle", the second find reuses the first listing, which leaves
    // one host call.
    QCOMPARE(finder.find(unit), QString());
    QCOMPARE(finder.find(unit), QString());
    QCOMPARE(host.calls, 1);

    // A new stamp value brings one fresh listing. That listing then serves both finds, including
    // the find for a device that is absent.
    host.add(0x10C4, 0xEA60, QStringLiteral("0001"), QStringLiteral("ttyUSB0"));
    stamp.value = "plugged";
    QCOMPARE(finder.find(unit), QStringLiteral("ttyUSB0"));
    QCOMPARE(finder.find(UsbMatch::ids(0x03EB, 0x6119)), QString());
    QCOMPARE(host.calls, 2);

    // While the stamp is empty, each find lists again, so two finds take the count from 2 to 4.
    stamp.value.clear();
    finder.find(unit);
    finder.find(unit);
    QCOMPARE(host.calls, 4);
    // The value "plugged" was seen before the stamp was cleared, yet it still brings one listing
    // (4 to 5). The second find then reuses that listing.
    stamp.value = "plugged";
    finder.find(unit);
    finder.find(unit);
    QCOMPARE(host.calls, 5);
}

// Two folders stand for /dev and udev's records, a third for udev's links,
// which are not there at first. Their times are set back by hand where the
// test would otherwise wait for the clock.
void tst_PortDiscovery::folderStampFollowsTheDeviceFolders()
{
#ifndef Q_OS_LINUX
    // Outside Linux the stamp cannot follow the folders, so it always says it cannot tell.
    QVERIFY(DeviceFolderStamp().current().isEmpty());
#else
    QTemporaryDir dir;
    const QString dev = dir.filePath(QStringLiteral("dev"));
    const QString links = dir.filePath(QStringLiteral("serial/by-id"));
    const QString records = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dev) && QDir().mkpath(records));
    // Both folders are set back an hour so that their times count as settled. The links folder
    // does not exist yet, and the stamp must still give a value without it.
    QVERIFY(changedSecondsAgo(dev, 3600) && changedSecondsAgo(records, 3600));
    DeviceFolderStamp stamp({dev, links, records}, 2000);

    // With nothing changed, two calls must give the same non-empty value. Otherwise the cache
    // would list the ports on every call.
    const QByteArray idle = stamp.current();
    QVERIFY(!idle.isEmpty());
    QCOMPARE(stamp.current(), idle);

    // The kernel adds the node: a folder that changed this moment may change
    // again within the same tick of the file system's clock.
    QFile node(dev + QStringLiteral("/ttyUSB0"));
    // Creating the file changes the folder's time to now, which the stamp reports as unknown.
    QVERIFY(node.open(QIODevice::WriteOnly));
    QCOMPARE(stamp.current(), QByteArray());
    // Once the folder's time is 3 seconds old it counts as settled again. It now differs from the
    // hour-old time, so the stamp differs from idle.
    QVERIFY(changedSecondsAgo(dev, 3));
    const QByteArray plugged = stamp.current();
    QVERIFY(!plugged.isEmpty());
    QVERIFY(plugged != idle);

    // udev writes what it learnt of the device, and adds its link folder.
    QVERIFY(changedSecondsAgo(records, 3));
    const QByteArray recorded = stamp.current();
    QVERIFY(recorded != plugged);
    // A folder that comes into existence changes the stamp too, just as a change in its time does.
    QVERIFY(QDir().mkpath(links) && changedSecondsAgo(links, 3));
    QVERIFY(stamp.current() != recorded);
#endif
}

// How messages name the device a match looks for: as the host's own tools
// show USB devices.
void tst_PortDiscovery::matchTexts_data()
{
    // text has the same form on every platform. description follows the host's convention: the
    // Windows form there, and lower-case "vid:pid" elsewhere.
    QTest::addColumn<UsbMatch>("match");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");

#ifdef Q_OS_WIN
    const char *card = "VID_03EB&PID_6119";
    const char *small = "VID_0001&PID_00A0";
#else
    const char *card = "03eb:6119";
    const char *small = "0001:00a0";
#endif
    QTest::newRow("ids, four hexadecimal digits each") << UsbMatch::ids(0x03EB, 0x6119) << "VID_03EB&PID_6119" << card;
    // Ids are padded to four hexadecimal digits each, so 0x0001 and 0x00A0 become "0001" and
    // "00A0" (or "00a0").
    QTest::newRow("small ids") << UsbMatch::ids(0x0001, 0x00A0) << "VID_0001&PID_00A0" << small;
    // For a serial-number match, the text is the serial number itself and the description quotes
    // it.
    QTest::newRow("serial number") << UsbMatch::serialNumber(QStringLiteral("LMT-001")) << "LMT-001"
                                   << "a serial number containing \"LMT-001\"";
}

void tst_PortDiscovery::matchTexts()
{
    QFETCH(UsbMatch, match);
    QFETCH(QString, text);
    QFETCH(QString, description);
    QCOMPARE(match.text(), text);
    QCOMPARE(match.description(), description);
}

// After open, the line must see exactly two events: the settings with the 1200 baud set
// beforehand, 60 ms after the start, then a clear of both directions at 120 ms.
void tst_PortDiscovery::openConfiguresAndClears()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    bench.session.setBaudRate(1200);
    const quint64 start = bench.clock.nowMs();

    QVERIFY(bench.session.open(QStringLiteral("ttyUSB0")));
    QVERIFY(bench.session.isOpen());
    QCOMPARE(bench.opener.opened, QStringList{QStringLiteral("ttyUSB0")});
    const auto trace = bench.wire.trace();
    QCOMPARE(trace.size(), 2);
    QCOMPARE(trace[0].type, MemoryWire::Event::LineSettings);
    QCOMPARE(trace[0].value, 1200);
    QCOMPARE(trace[0].atMs - start, quint64(60));
    QCOMPARE(trace[1].type, MemoryWire::Event::Clear);
    QCOMPARE(trace[1].value, int(QSerialPort::AllDirections));
    QCOMPARE(trace[1].atMs - start, quint64(120));

    // Opening while a port is open still returns true, but the opener is not called for ttyUSB1,
    // so the first port stays in use.
    QVERIFY(bench.session.open(QStringLiteral("ttyUSB1")));
    QCOMPARE(bench.opener.opened, QStringList{QStringLiteral("ttyUSB0")});
}

// Once the first tick has opened the session, a second tick must not ask the port source again.
void tst_PortDiscovery::tickOnAnOpenSessionLooksNothingUp()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    fill(bench.source, {{0x10C4, 0xEA60, "0001", "ttyUSB0"}});
    chooseExpansionUnit(bench);
    bench.tick();
    QVERIFY(bench.session.isOpen());
    const int lookups = bench.source.calls;
    bench.tick();
    QCOMPARE(bench.source.calls, lookups);
}

// A tick that finds no port leaves the session closed with no open problem reported. Each tick
// then makes one lookup, so the port added afterwards is opened on the second tick.
void tst_PortDiscovery::tickRetriesDiscoveryAfterNothingWasFound()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    chooseExpansionUnit(bench);
    bench.tick();
    QVERIFY(!bench.session.isOpen());
    QCOMPARE(bench.session.openProblem(), QString());
    fill(bench.source, {{0x10C4, 0xEA60, "0001", "ttyUSB0"}});
    bench.tick();
    QVERIFY(bench.session.isOpen());
    QCOMPARE(bench.source.calls, 2);
}

// The session stays open even though the port refuses its settings, and the wire records no event
// at all.
void tst_PortDiscovery::portRefusingSettingsIsStillUsed()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    bench.wire.setRefuseSettings(true);
    QVERIFY(bench.session.open(QStringLiteral("ttyUSB0")));
    QVERIFY(bench.session.isOpen());
    QVERIFY(bench.wire.trace().isEmpty());
}

// The override path goes to the opener unchanged, and the port source is never asked.
void tst_PortDiscovery::portOverrideSkipsDiscovery()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    chooseExpansionUnit(bench);
    bench.monitor.setPortOverride(QStringLiteral("/tmp/lumetra-port"));
    bench.tick();
    QCOMPARE(bench.source.calls, 0);
    QCOMPARE(bench.opener.opened, QStringList{QStringLiteral("/tmp/lumetra-port")});
}

QTEST_GUILESS_MAIN(tst_PortDiscovery)
#include "tst_PortDiscovery.moc"
