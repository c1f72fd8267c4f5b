#include "tst_DeviceKinds.h"

#include "KindBench.h"
#include "support/MonitorBench.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/link/UpdateCommand.h"
#include "sim/AdaptorEcho.h"
#include "sim/Kind4Model.h"

#include <QTest>

void tst_DeviceKinds::eachKindsLink_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("matchText");
    QTest::addColumn<bool>("echoes");
    QTest::addColumn<quint32>("baudRate");
    QTest::addColumn<bool>("readsVersion");

    QTest::newRow("VEX1") << 1 << "vex1" << "LMT-001" << true << 19200u << true;
    QTest::newRow("program card") << 2 << "program-card" << "VID_03EB&PID_6119" << false << 19200u << false;
    QTest::newRow("SOLTRAX") << 3 << "soltrax" << "LMT-001" << true << 1200u << true;
    QTest::newRow("MIRDA") << 4 << "mirda" << "LMT-001" << true << 19200u << true;
    QTest::newRow("expansion unit") << 5 << "expansion" << "VID_10C4&PID_EA60" << false << 19200u << true;
}

void tst_DeviceKinds::eachKindsLink()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, matchText);
    QFETCH(bool, echoes);
    QFETCH(quint32, baudRate);
    QFETCH(bool, readsVersion);

    const DeviceKind *device = DeviceKindRegistry::find(kind);
    QVERIFY(device);
    QCOMPARE(device->number(), kind);
    QCOMPARE(device->name(), name);
    QCOMPARE(device->match().text(), matchText);
    QCOMPARE(device->echoes(), echoes);
    QCOMPARE(device->baudRate(), baudRate);
    QCOMPARE(device->readsVersion(), readsVersion);
    QCOMPARE(DeviceKindRegistry::all().at(kind - 1), device);
}

void tst_DeviceKinds::kindsByName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    QTest::newRow("a number") << "3" << 3;
    QTest::newRow("a name") << "expansion" << 5;
    QTest::newRow("a name in capitals") << "PROGRAM-CARD" << 2;
    QTest::newRow("number 0") << "0" << 0;
    QTest::newRow("number 6") << "6" << 0;
    QTest::newRow("an unknown name") << "vex2" << 0;
    QTest::newRow("nothing") << "" << 0;
}

void tst_DeviceKinds::kindsByName()
{
    QFETCH(QString, text);
    QFETCH(int, kind);

    const DeviceKind *found = DeviceKindRegistry::fromName(text);
    QCOMPARE(found ? found->number() : 0, kind);
    QCOMPARE(DeviceKindRegistry::find(kind), found);
}

void tst_DeviceKinds::helpTextsNameTheRegisteredKinds()
{
    QCOMPARE(DeviceKindRegistry::choicesText(), QStringLiteral("1 to 5, vex1, program-card, soltrax, mirda or expansion"));
    QCOMPARE(DeviceKindRegistry::numbersText(DeviceKindRegistry::echoing(), QStringLiteral("and")),
             QStringLiteral("1, 3 and 4"));
}

// A sixth kind that speaks kind 4's protocol at 38,400 baud behind an adaptor
// of its own is nothing but its identity, here made in the test alone, and
// the kind-4 model plays it when made with that identity.
void tst_DeviceKinds::kind4sProtocolAtAnotherSpeedIsOneIdentity()
{
    const Kind4Device sixth({6, "stand-in", "Stand-in", UsbMatch::serialNumber(QStringLiteral("LMT-006")), true, 38400});
    AdaptorEcho adaptor(std::make_unique<Kind4Model>(sixth.identity()));

    MonitorBench bench(&adaptor);
    bench.source.add(0x0403, 0x6001, QStringLiteral("LMT-001"), QStringLiteral("ttyUSB0"));
    bench.source.add(0x0403, 0x6001, QStringLiteral("LMT-006"), QStringLiteral("ttyUSB1"));
    // Kind 4 itself opens the first adaptor at 19,200 baud, where this device hears nothing.
    bench.monitor.chooseKind(*DeviceKindRegistry::find(4));
    bench.tick();
    bench.tick();
    QCOMPARE(bench.states(), qMakePair(ConnectionState::Connected, ConnectionState::Silent));

    bench.monitor.chooseKind(sixth);
    const int mark = bench.wire.trace().size();
    bench.tick();
    bench.tick();
    QCOMPARE(bench.opener.opened, (QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}));
    QCOMPARE(bench.wire.trace().at(mark).type, MemoryWire::Event::LineSettings);
    QCOMPARE(bench.wire.trace().at(mark).value, 38400);
    QCOMPARE(bench.states(), qMakePair(ConnectionState::Connected, ConnectionState::Connected));
    QCOMPARE(bench.view.versions, QStringList{QStringLiteral("01.02.03.04")});

    UpdateRig rig(adaptor);
    rig.setUpFor(sixth);
    rig.chooseFile(QStringLiteral("fw.lmt"), KindBench::kRecordFile);
    UpdateCommand(rig.context()).onUpdate(&sixth);
    const QByteArray d6 = QByteArray::fromHex("D6");
    QCOMPARE(rig.writes(), QList<QByteArray>() << d6 << d6 << d6 << d6 << QByteArray::fromHex("39")
                                               << QByteArray::fromHex("31") << KindBench::unitsOf(4)
                                               << QList<QByteArray>(6, d6));
    QCOMPARE(static_cast<Kind4Model *>(adaptor.device())->records().accepted(), KindBench::unitsOf(4));
    QVERIFY(rig.endedAsSuccess());
}

QTEST_GUILESS_MAIN(tst_DeviceKinds)
