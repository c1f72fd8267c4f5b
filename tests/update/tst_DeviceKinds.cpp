/*
 * Checks DeviceKindRegistry and the kind identities: lookup by number and by name, and the texts
 * that list kind numbers and choices. It also checks that a kind built from nothing but an
 * identity runs like kind 4, at its own speed, through both the connection monitor and the update.
 * The kinds made in these tests are Kind4Device objects over identities built by standIn.
 */
#include "tst_DeviceKinds.h"

#include "KindBench.h"
#include "support/MonitorBench.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/link/UpdateCommand.h"
#include "sim/RecordReplies.h"
#include "sim/SimDeviceFactory.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {
// Identities from different calls differ only in their number; both USB ids are zero.
KindIdentity standIn(int number)
{
    return {number, "stand-in", "Stand-in", UsbMatch::ids(0x0000, 0x0000), false, 19200};
}
}

// Whatever kinds the registry holds: in the order of their numbers, each
// found by its number and by its name in any case, and no two offered by one
// of the main window's kind buttons (1000 to 1004).
void tst_DeviceKinds::everyKindIsFoundByItsNumberAndItsName()
{
    // Starting from 0 means every number must be at least 1 and strictly above the one before it.
    int previous = 0;
    QList<int> buttons;
    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        QVERIFY2(kind->number() > previous, qPrintable(kind->name()));
        previous = kind->number();
        QCOMPARE(DeviceKindRegistry::find(kind->number()), kind);
        QCOMPARE(DeviceKindRegistry::fromName(QString::number(kind->number())), kind);
        QCOMPARE(DeviceKindRegistry::fromName(kind->name()), kind);
        QCOMPARE(DeviceKindRegistry::fromName(kind->name().toUpper()), kind);
        // A radio button of 0 means the kind has no button, so it is skipped.
        if (kind->radioButton() == 0)
            continue;
        QVERIFY2(kind->radioButton() >= 1000 && kind->radioButton() <= 1004, qPrintable(kind->name()));
        QVERIFY2(!buttons.contains(kind->radioButton()), qPrintable(kind->name()));
        buttons << kind->radioButton();
    }
}

void tst_DeviceKinds::textsThatNameNoKind_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("number 0, no kind chosen") << "0";
    QTest::newRow("a negative number") << "-1";
    QTest::newRow("the number after the last kind's")
        << QString::number(DeviceKindRegistry::all().constLast()->number() + 1);
    QTest::newRow("an unknown name") << "no-such-kind";
    // A kind's title is not its name, so it finds nothing.
    QTest::newRow("a kind's title") << "Expansion unit";
    QTest::newRow("nothing") << "";
}

void tst_DeviceKinds::textsThatNameNoKind()
{
    QFETCH(QString, text);

    QCOMPARE(DeviceKindRegistry::fromName(text), nullptr);
}

void tst_DeviceKinds::numbersRunOnOrAreListed_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("text");

    // Three or more numbers in a row collapse to "a to b". Two in a row are listed with the
    // joining word. Any other list uses commas, with the word before the last number.
    QTest::newRow("five that run on") << QList<int>{1, 2, 3, 4, 5} << "1 to 5";
    QTest::newRow("three that run on") << QList<int>{4, 5, 6} << "4 to 6";
    QTest::newRow("a gap") << QList<int>{1, 3, 4} << "1, 3 and 4";
    QTest::newRow("two that run on are listed") << QList<int>{5, 6} << "5 and 6";
    QTest::newRow("one") << QList<int>{5} << "5";
    QTest::newRow("none") << QList<int>{} << "";
}

void tst_DeviceKinds::numbersRunOnOrAreListed()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, text);

    // The vector owns the devices, so the pointers in the list stay valid until the comparison.
    std::vector<std::unique_ptr<Kind4Device>> kinds;
    QList<const DeviceKind *> list;
    for (const int number : numbers) {
        kinds.push_back(std::make_unique<Kind4Device>(standIn(number)));
        list << kinds.back().get();
    }
    QCOMPARE(DeviceKindRegistry::numbersText(list, QStringLiteral("and")), text);
}

// What a user may give --kind: the numbers, then every name, the last after "or".
void tst_DeviceKinds::choicesNameEveryKind()
{
    const QString choices = DeviceKindRegistry::choicesText();
    const QList<const DeviceKind *> &kinds = DeviceKindRegistry::all();
    QVERIFY2(choices.startsWith(DeviceKindRegistry::numbersText(kinds, QStringLiteral("or")) + QStringLiteral(", ")),
             qPrintable(choices));
    QVERIFY2(choices.endsWith(QStringLiteral(" or ") + kinds.constLast()->name()), qPrintable(choices));
    // Each name is searched for from the end of the one before, so the names must appear in
    // registry order.
    int from = 0;
    for (const DeviceKind *kind : kinds) {
        const int at = choices.indexOf(kind->name(), from);
        QVERIFY2(at >= from, qPrintable(kind->name()));
        from = at + int(kind->name().size());
    }
}

// A kind that speaks kind 4's protocol at 38,400 baud behind an adaptor of
// its own is nothing but its identity, here made in the test alone; the
// simulator plays it with the kind-4 model made with that identity.
void tst_DeviceKinds::kind4sProtocolAtAnotherSpeedIsOneIdentity()
{
    // Starts from standIn and changes only the match, the echo and the speed.
    KindIdentity identity = standIn(6);
    identity.match = UsbMatch::serialNumber(QStringLiteral("LMT-006"));
    identity.echoes = true;
    identity.baudRate = 38400;
    const Kind4Device another(identity);
    const SimDevice device = SimDeviceFactory::create(another);
    QVERIFY(device.model);

    MonitorBench bench(device.model.get());
    bench.source.add(0x0403, 0x6001, QStringLiteral("LMT-001"), QStringLiteral("ttyUSB0"));
    bench.source.add(0x0403, 0x6001, QStringLiteral("LMT-006"), QStringLiteral("ttyUSB1"));
    // Kind 4 itself opens the first adaptor at 19,200 baud, where this device hears nothing.
    bench.monitor.chooseKind(*DeviceKindRegistry::find(4));
    bench.tick();
    bench.tick();
    QCOMPARE(bench.states(), qMakePair(ConnectionState::Connected, ConnectionState::Silent));

    bench.monitor.chooseKind(another);
    // The mark skips the traffic of the first phase, so the first event checked is the first one
    // after the kind changes.
    const int mark = bench.wire.trace().size();
    bench.tick();
    bench.tick();
    QCOMPARE(bench.opener.opened, (QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}));
    // The new kind sets 38,400 baud before anything else is sent.
    QCOMPARE(bench.wire.trace().at(mark).type, MemoryWire::Event::LineSettings);
    QCOMPARE(bench.wire.trace().at(mark).value, 38400);
    QCOMPARE(bench.states(), qMakePair(ConnectionState::Connected, ConnectionState::Connected));
    QCOMPARE(bench.view.versions, QStringList{QStringLiteral("01.02.03.04")});

    // The same model is then updated through a rig set up as the new kind.
    UpdateRig rig(*device.model);
    rig.setUpFor(another);
    rig.chooseFile(QStringLiteral("fw.lmt"), KindBench::kRecordFile);
    UpdateCommand(rig.context()).onUpdate(&another);
    const QByteArray d6 = QByteArray::fromHex("D6");
    // Four 0xD6, then 0x39 and 0x31, then the file's units, then six closing 0xD6.
    QCOMPARE(rig.writes(), QList<QByteArray>() << d6 << d6 << d6 << d6 << QByteArray::fromHex("39")
                                               << QByteArray::fromHex("31") << KindBench::unitsOf(another)
                                               << QList<QByteArray>(6, d6));
    // The model accepted exactly the units that were sent, and the session ends as a success.
    QCOMPARE(device.units->accepted(), KindBench::unitsOf(another));
    QVERIFY(rig.endedAsSuccess());
}

QTEST_GUILESS_MAIN(tst_DeviceKinds)
