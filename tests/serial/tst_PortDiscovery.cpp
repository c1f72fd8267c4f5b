// Finding the device's port among the host's USB serial devices, and opening it.
#include "support/MonitorBench.h"

#include "core/serial/ComPortName.h"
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

void fill(FakeDeviceSource &source, const Entries &entries)
{
    for (const Entry &e : entries)
        source.add(e.vid, e.pid, QString::fromLatin1(e.serial), QString::fromLatin1(e.port));
}
}
Q_DECLARE_METATYPE(Entries)

class TestPortDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void findPort_data();
    void findPort();
    void listWithoutAMatchNamesEveryUsbDevice();
    void comPortNames_data();
    void comPortNames();
    void openConfiguresAndPurges();
    void openOnAnOpenSessionLooksNothingUp();
    void openRetriesDiscoveryAfterNothingWasFound();
    void portRefusingSettingsIsStillUsed();
    void portOverrideSkipsDiscovery();
};

void TestPortDiscovery::findPort_data()
{
    QTest::addColumn<QString>("matchText");
    QTest::addColumn<Entries>("devices");
    QTest::addColumn<QString>("port");

    const Entry expansion{0x10C4, 0xEA60, "0001", "ttyUSB0"};
    const Entry card{0x03EB, 0x6119, "ABC", "ttyACM0"};
    QTest::newRow("expansion unit") << "VID_10C4&PID_EA60" << Entries{card, expansion} << "ttyUSB0";
    QTest::newRow("program card") << "VID_03EB&PID_6119" << Entries{expansion, card} << "ttyACM0";
    QTest::newRow("adaptor serial in lower case") << "LMT-001" << Entries{{0x0403, 0x6001, "lmt-001", "ttyUSB3"}}
                                                  << "ttyUSB3";
    QTest::newRow("first of two wins") << "VID_10C4&PID_EA60"
                                       << Entries{expansion, {0x10C4, 0xEA60, "0002", "ttyUSB1"}} << "ttyUSB0";
    QTest::newRow("match at position 0 refused") << "USB\\VID_10C4" << Entries{expansion} << "";
    QTest::newRow("none present") << "VID_10C4&PID_EA60" << Entries{} << "";
    QTest::newRow("other devices only") << "VID_10C4&PID_EA60" << Entries{card} << "";
}

void TestPortDiscovery::findPort()
{
    QFETCH(QString, matchText);
    QFETCH(Entries, devices);
    QFETCH(QString, port);
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    fill(bench.source, devices);
    UsbSerialDevice builtIn;
    builtIn.portName = QStringLiteral("ttyS0");
    bench.source.list.prepend(builtIn);
    bench.uart.setMatchText(matchText);
    QCOMPARE(bench.uart.findPort(), port);
}

void TestPortDiscovery::listWithoutAMatchNamesEveryUsbDevice()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    QCOMPARE(bench.uart.listUsbDevices(), QString());
    fill(bench.source, {{0x03EB, 0x6119, "abc", "ttyACM0"}, {0x046D, 0xC52B, "", "ttyACM1"}});
    bench.uart.setMatchText(QStringLiteral("VID_10C4&PID_EA60"));
    QCOMPARE(bench.uart.listUsbDevices(),
             QStringLiteral("USB\\VID_03EB&PID_6119\\ABC\r\nUSB\\VID_046D&PID_C52B\\\r\n"));
    bench.uart.setMatchText(QStringLiteral("VID_03EB&PID_6119"));
    QCOMPARE(bench.uart.listUsbDevices(), QStringLiteral("USB\\VID_03EB&PID_6119\\ABC"));
}

void TestPortDiscovery::comPortNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("device");

    QTest::newRow("COM9") << "COM9" << 9 << "\\\\.\\COM9";
    QTest::newRow("COM10") << "COM10" << 10 << "\\\\.\\COM10";
    QTest::newRow("COM12") << "COM12" << 12 << "\\\\.\\COM12";
    QTest::newRow("COM without digits") << "COM" << 0 << "\\\\.\\COM0";
    QTest::newRow("not a COM port") << "ttyUSB0" << -1 << "";
}

void TestPortDiscovery::comPortNames()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, device);
    QCOMPARE(ComPortName::number(name), number);
    if (number >= 0)
        QCOMPARE(ComPortName::deviceName(number), device);
}

void TestPortDiscovery::openConfiguresAndPurges()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    fill(bench.source, {{0x10C4, 0xEA60, "0001", "ttyUSB0"}});
    bench.uart.setMatchText(QStringLiteral("VID_10C4&PID_EA60"));
    bench.uart.setBaudRate(1200);
    // A receive buffer full of an earlier reply.
    bench.uart.attachPort(std::make_unique<MemoryPort>(bench.wire));
    bench.wire.send(QByteArray(250, '\x77'));
    QVERIFY(bench.uart.readTimed(250, 0));
    bench.uart.closePort();
    const int mark = bench.wire.trace().size();
    const quint64 start = bench.clock.nowMs();

    QCOMPARE(bench.uart.open(), 0);
    QVERIFY(bench.uart.isOpen());
    QVERIFY(!bench.uart.legacyMode());
    const auto trace = bench.wire.trace().mid(mark);
    QCOMPARE(trace.size(), 2);
    QCOMPARE(trace[0].type, MemoryWire::Event::LineSettings);
    QCOMPARE(trace[0].value, 1200);
    QCOMPARE(trace[0].atMs - start, quint64(60));
    QCOMPARE(trace[1].type, MemoryWire::Event::Purge);
    QCOMPARE(trace[1].value, int(SerialPort::PurgeAll));
    QCOMPARE(trace[1].atMs - start, quint64(120));
    QCOMPARE(bench.uart.receiveBuffer()[59], quint8(0));
    QCOMPARE(bench.uart.receiveBuffer()[60], quint8(0x77));
}

void TestPortDiscovery::openOnAnOpenSessionLooksNothingUp()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    fill(bench.source, {{0x10C4, 0xEA60, "0001", "ttyUSB0"}});
    bench.uart.setMatchText(QStringLiteral("VID_10C4&PID_EA60"));
    QCOMPARE(bench.uart.open(), 0);
    const int lookups = bench.source.calls;
    bench.uart.setLegacyMode(true);
    QCOMPARE(bench.uart.open(), 0);
    QCOMPARE(bench.source.calls, lookups);
    QVERIFY(bench.uart.legacyMode());
}

void TestPortDiscovery::openRetriesDiscoveryAfterNothingWasFound()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    bench.uart.setMatchText(QStringLiteral("VID_10C4&PID_EA60"));
    QCOMPARE(bench.uart.open(), 1);
    QVERIFY(!bench.uart.isOpen());
    QCOMPARE(bench.uart.openProblem(), QString());
    fill(bench.source, {{0x10C4, 0xEA60, "0001", "ttyUSB0"}});
    QCOMPARE(bench.uart.open(), 0);
    QCOMPARE(bench.source.calls, 2);
}

void TestPortDiscovery::portRefusingSettingsIsStillUsed()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    fill(bench.source, {{0x10C4, 0xEA60, "0001", "ttyUSB0"}});
    bench.uart.setMatchText(QStringLiteral("VID_10C4&PID_EA60"));
    bench.wire.setRefuseSettings(true);
    QCOMPARE(bench.uart.open(), 0);
    QVERIFY(bench.uart.isOpen());
    QVERIFY(bench.wire.trace().isEmpty());
}

void TestPortDiscovery::portOverrideSkipsDiscovery()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    bench.uart.setPortOverride(QStringLiteral("/tmp/lumetra-port"));
    QCOMPARE(bench.uart.open(), 0);
    QCOMPARE(bench.source.calls, 0);
    QCOMPARE(bench.opener.opened, QStringList{QStringLiteral("/tmp/lumetra-port")});
}

QTEST_GUILESS_MAIN(TestPortDiscovery)
#include "tst_PortDiscovery.moc"
