/*
 * Data-driven checks of the device-kind registry. Each of the five kinds must report its number,
 * name, port match text, echoing, baud rate and version reading, and sit at index kind - 1 of
 * all(). Name lookup takes a number or a name in any case and gives null for 0, 6, unknown names
 * and empty text.
 */
#include "TestDeviceKinds.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"

#include <QTest>

void TestDeviceKinds::eachKindsLink_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("matchText");
    QTest::addColumn<bool>("echoes");
    QTest::addColumn<quint32>("baudRate");
    QTest::addColumn<bool>("readsVersion");

    // Only SOLTRAX runs at 1200 baud, only the program card skips reading the version, and kinds 2
    // and 5 are the two that do not echo.
    QTest::newRow("VEX1") << 1 << "vex1" << "LMT-001" << true << 19200u << true;
    QTest::newRow("program card") << 2 << "program-card" << "VID_03EB&PID_6119" << false << 19200u << false;
    QTest::newRow("SOLTRAX") << 3 << "soltrax" << "LMT-001" << true << 1200u << true;
    QTest::newRow("MIRDA") << 4 << "mirda" << "LMT-001" << true << 19200u << true;
    QTest::newRow("expansion unit") << 5 << "expansion" << "VID_10C4&PID_EA60" << false << 19200u << true;
}

void TestDeviceKinds::eachKindsLink()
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
    // all() must be ordered by number with no gaps, since index kind - 1 holds kind.
    QCOMPARE(DeviceKindRegistry::all().at(kind - 1), device);
}

void TestDeviceKinds::kindsByName_data()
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

void TestDeviceKinds::kindsByName()
{
    QFETCH(QString, text);
    QFETCH(int, kind);

    const DeviceKind *found = DeviceKindRegistry::fromName(text);
    QCOMPARE(found ? found->number() : 0, kind);
    // find(0) must also give null, so rows naming no kind compare null with null.
    QCOMPARE(DeviceKindRegistry::find(kind), found);
}
