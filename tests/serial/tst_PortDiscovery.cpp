// Finding the device's port among the host's serial ports by its USB
// identity, and opening it.
#include "support/MonitorBench.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/serial/UsbMatch.h"
#include "sim/ScriptedModel.h"

#include <QtTest>

namespace {
struct Entry {
    quint16 vid;
    quint16 pid;
    const char *serial;
    const char *port;
};
using Entries = QList<Entry>;

void fill(FakePortSource &source, const Entries &entries)
{
    for (const Entry &e : entries)
        source.add(e.vid, e.pid, QString::fromLatin1(e.serial), QString::fromLatin1(e.port));
}

// A port on the board, not on USB, whose driver reports a serial number too.
PortInfo builtInPort()
{
    PortInfo port;
    port.portName = QStringLiteral("ttyS0");
    port.serialNumber = QStringLiteral("LMT-001");
    return port;
}

void chooseExpansionUnit(MonitorBench &bench)
{
    bench.monitor.chooseKind(*DeviceKindRegistry::find(5));
}
}
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(UsbMatch)

class tst_PortDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void findPort_data();
    void findPort();
    void usbPortsLeaveOutOtherPorts();
    void eachKindAmongPortsAsWindowsListsThem_data();
    void eachKindAmongPortsAsWindowsListsThem();
    void matchTexts_data();
    void matchTexts();
    void openConfiguresAndClears();
    void tickOnAnOpenSessionLooksNothingUp();
    void tickRetriesDiscoveryAfterNothingWasFound();
    void portRefusingSettingsIsStillUsed();
    void portOverrideSkipsDiscovery();
};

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
    QTest::newRow("adaptor serial in lower case") << adaptor << Entries{{0x0403, 0x6001, "lmt-001", "ttyUSB3"}}
                                                  << "ttyUSB3";
    QTest::newRow("a serial that only holds the text") << adaptor << Entries{{0x0403, 0x6001, "XLMT-0012", "ttyUSB3"}}
                                                       << "";
    QTest::newRow("first of two wins") << unitIds << Entries{expansion, {0x10C4, 0xEA60, "0002", "ttyUSB1"}}
                                       << "ttyUSB0";
    QTest::newRow("same vendor, other product") << unitIds << Entries{{0x10C4, 0xEA61, "0001", "ttyUSB0"}} << "";
    QTest::newRow("ids where the serial number is") << unitIds << Entries{{0x0403, 0x6001, "10C4EA60", "ttyUSB0"}}
                                                    << "";
    QTest::newRow("only a port not on USB has the serial") << adaptor << Entries{} << "";
    QTest::newRow("other devices only") << unitIds << Entries{card} << "";
}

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

void tst_PortDiscovery::usbPortsLeaveOutOtherPorts()
{
    FakePortSource source;
    QVERIFY(PortFinder(source).usbPorts().isEmpty());
    fill(source, {{0x03EB, 0x6119, "abc", "ttyACM0"}});
    source.list.append(builtInPort());
    fill(source, {{0x046D, 0xC52B, "", "ttyACM1"}});
    QStringList names;
    for (const PortInfo &port : PortFinder(source).usbPorts())
        names << port.portName;
    QCOMPARE(names, (QStringList{QStringLiteral("ttyACM0"), QStringLiteral("ttyACM1")}));
}

// Windows lists COM ports; a port's serial number is the last part of the
// device instance identifier, in capitals (for a device without a serial
// number string, an instance key Windows makes up), and its description is
// the driver's name. The adaptor's kinds match the serial number, the card
// and the expansion unit their ids.
void tst_PortDiscovery::eachKindAmongPortsAsWindowsListsThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("port");

    QTest::newRow("kind 1 on the adaptor") << 1 << "COM3";
    QTest::newRow("program card") << 2 << "COM12";
    QTest::newRow("kind 3 on the adaptor") << 3 << "COM3";
    QTest::newRow("kind 4 on the adaptor") << 4 << "COM3";
    QTest::newRow("expansion unit") << 5 << "COM4";
}

void tst_PortDiscovery::eachKindAmongPortsAsWindowsListsThem()
{
    QFETCH(int, kind);
    QFETCH(QString, port);

    const auto usbPort = [](const char *name, quint16 vid, quint16 pid, const char *serial, const char *description) {
        PortInfo info;
        info.portName = QString::fromLatin1(name);
        info.vendorId = vid;
        info.productId = pid;
        info.serialNumber = QString::fromLatin1(serial);
        info.description = QString::fromLatin1(description);
        return info;
    };
    PortInfo communications;
    communications.portName = QStringLiteral("COM1");
    communications.description = QStringLiteral("Communications Port");
    FakePortSource source;
    source.list = {communications,
                   usbPort("COM12", 0x03EB, 0x6119, "5&1A2B3C4D&0&2", "USB Serial Device"),
                   usbPort("COM7", 0x0403, 0x6001, "A50285BI", "USB Serial Port"),
                   usbPort("COM4", 0x10C4, 0xEA60, "0001", "Silicon Labs CP210x USB to UART Bridge"),
                   usbPort("COM3", 0x0403, 0x6001, "LMT-001", "USB Serial Port")};
    QCOMPARE(PortFinder(source).find(DeviceKindRegistry::find(kind)->match()), port);
}

// How messages name the device a match looks for.
void tst_PortDiscovery::matchTexts_data()
{
    QTest::addColumn<UsbMatch>("match");
    QTest::addColumn<QString>("text");

    QTest::newRow("ids, four hexadecimal digits each") << UsbMatch::ids(0x03EB, 0x6119) << "VID_03EB&PID_6119";
    QTest::newRow("small ids") << UsbMatch::ids(0x0001, 0x00A0) << "VID_0001&PID_00A0";
    QTest::newRow("serial number") << UsbMatch::serialNumber(QStringLiteral("LMT-001")) << "LMT-001";
}

void tst_PortDiscovery::matchTexts()
{
    QFETCH(UsbMatch, match);
    QFETCH(QString, text);
    QCOMPARE(match.text(), text);
}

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

    QVERIFY(bench.session.open(QStringLiteral("ttyUSB1")));
    QCOMPARE(bench.opener.opened, QStringList{QStringLiteral("ttyUSB0")});
}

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

void tst_PortDiscovery::portRefusingSettingsIsStillUsed()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    bench.wire.setRefuseSettings(true);
    QVERIFY(bench.session.open(QStringLiteral("ttyUSB0")));
    QVERIFY(bench.session.isOpen());
    QVERIFY(bench.wire.trace().isEmpty());
}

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
