#include "tst_LateDevices.h"

#include "KindBench.h"
#include "support/HexBytes.h"

#include "core/serial/SerialPort.h"
#include "core/update/UpdateSteps.h"
#include "sim/ExpansionModel.h"
#include "sim/Kind4Model.h"
#include "sim/ScriptedModel.h"

#include <QTest>

#include <memory>
#include <optional>

namespace {
enum class Device { Vex1, ProgramCard, Soltrax, Mirda, UnitAnsweringEveryD6, UnitAnsweringTheFourthD6 };

// The monitor takes a device of kind 4 for connected only when it answers its
// poll 0xD6 within 500 ms of the echo, and the expansion unit when it answers
// its probe within 150 ms: the latest every answer of a device that can be
// updated may come, less a margin. The expansion unit may also answer its
// probe at once but take its time over each 0xD6, arming its loader.
constexpr quint32 kLatestKind4Ms = 450;
constexpr quint32 kLatestUnitMs = 140;
constexpr quint32 kUnitArmingMs = 250;

std::unique_ptr<KindBench> makeBench(Device device)
{
    switch (device) {
    case Device::Vex1:
        return std::make_unique<KindBench>(1);
    case Device::ProgramCard:
        return std::make_unique<KindBench>(2);
    case Device::Soltrax:
        return std::make_unique<KindBench>(3);
    case Device::Mirda:
        return std::make_unique<KindBench>(4);
    case Device::UnitAnsweringEveryD6:
    case Device::UnitAnsweringTheFourthD6:
        break;
    }
    auto bench = std::make_unique<KindBench>(5);
    if (device == Device::UnitAnsweringTheFourthD6)
        bench->device<ExpansionModel>().setEntryAnswers(ExpansionModel::EntryAnswers::FourthD6InARow);
    return bench;
}

// The expansion unit's 0xD6 take entryDelayMs when given.
std::unique_ptr<KindBench> setUp(Device device, quint32 replyDelayMs, std::optional<quint32> entryDelayMs = {})
{
    std::unique_ptr<KindBench> bench = makeBench(device);
    bench->m_model->setReplyDelay(replyDelayMs);
    if (entryDelayMs)
        bench->device<ExpansionModel>().setEntryDelay(*entryDelayMs);
    return bench;
}

const char *nameOf(Device device)
{
    switch (device) {
    case Device::Mirda:
        return "MIRDA";
    case Device::UnitAnsweringEveryD6:
        return "expansion unit answering every 0xD6";
    case Device::UnitAnsweringTheFourthD6:
        return "expansion unit answering the fourth 0xD6";
    default:
        return "";
    }
}

QStringList shownTexts(const UpdateRig &rig)
{
    QStringList texts;
    for (const ScriptedHost::Shown &message : rig.m_host.m_messages)
        texts << message.m_text;
    return texts;
}
}
Q_DECLARE_METATYPE(Device)
Q_DECLARE_METATYPE(std::optional<quint32>)

void tst_LateDevices::updateSucceedsWhateverTheReplyDelay_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<quint32>("replyDelayMs");
    QTest::addColumn<std::optional<quint32>>("entryDelayMs");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QList<QByteArray>>("units");

    const QList<QByteArray> blocks{hex("0003AABBCC"), hex("0001DD")};
    const QList<QByteArray> cardRecords{hex("0300010203"), hex("0200AABB"), hex("0100CC")};
    const QList<QByteArray> records{hex("3A0300300002337A1E"), hex("3A02003300AABB66"), hex("3A00000001FF")};
    const QByteArray recordBytes = records[0] + records[1] + records[2];
    const QByteArray kinds1And3 = hex("D6D6D6D7D6") + blocks[0] + blocks[1] + hex("D4D4D4D4D4D4");
    const QByteArray kind4 = hex("D6D6D6D63931") + recordBytes + hex("D6D6D6D6D6D6");
    const QByteArray unit = hex("D6D6D6D631") + recordBytes;
    const std::optional<quint32> asOthers;

    for (const quint32 l : {0u, 1u, 5u, 16u, 50u}) {
        QTest::addRow("VEX1, %u ms", l) << Device::Vex1 << l << asOthers << kinds1And3 << blocks;
        QTest::addRow("SOLTRAX, %u ms", l) << Device::Soltrax << l << asOthers << kinds1And3 << blocks;
        QTest::addRow("program card, %u ms", l) << Device::ProgramCard << l << asOthers
                                                << (cardRecords[0] + cardRecords[1] + cardRecords[2]) << cardRecords;
    }
    // A card that answers later than the 100 ms reply window, yet within the
    // 500 ms its probe waits, gets each record once: none goes out again
    // while its answer may still come.
    for (const quint32 l : {120u, 200u, 400u})
        QTest::addRow("program card, %u ms", l) << Device::ProgramCard << l << asOthers
                                                << (cardRecords[0] + cardRecords[1] + cardRecords[2]) << cardRecords;
    // Kinds 4 and 5 up to the latest answers the monitor lets through. From
    // 100 ms on, the answers to the first three 0xD6 come after the drain;
    // for kind 4 each command then goes out as one of them arrives, and the
    // next comes with the command's echo, often just ahead of it.
    for (const quint32 l : {0u, 1u, 5u, 16u, 50u, 99u, 120u, kLatestUnitMs, kLatestKind4Ms}) {
        QTest::addRow("MIRDA, %u ms", l) << Device::Mirda << l << asOthers << kind4 << records;
        if (l > kLatestUnitMs)
            continue;
        for (const Device device : {Device::UnitAnsweringEveryD6, Device::UnitAnsweringTheFourthD6}) {
            QTest::addRow("%s, %u ms", nameOf(device), l) << device << l << asOthers << unit << records;
            if (l == 0 || l == kLatestUnitMs)
                QTest::addRow("%s, %u ms, each 0xD6 %u ms", nameOf(device), l, kUnitArmingMs)
                    << device << l << std::optional<quint32>(kUnitArmingMs) << unit << records;
        }
    }
}

// Bytes take their time on the line here, a millisecond each (ten at kind
// 3's 1200 baud), so that answers sent one after another also arrive one
// after another, as they do from a real device.
void tst_LateDevices::updateSucceedsWhateverTheReplyDelay()
{
    QFETCH(Device, device);
    QFETCH(quint32, replyDelayMs);
    QFETCH(std::optional<quint32>, entryDelayMs);
    QFETCH(QByteArray, written);
    QFETCH(QList<QByteArray>, units);

    const std::unique_ptr<KindBench> bench = setUp(device, replyDelayMs, entryDelayMs);
    UpdateRig &rig = bench->m_rig;
    rig.m_wire.setByteTimeMs(bench->m_kind == 3 ? 10 : 1);

    bench->run();

    QCOMPARE(shownTexts(rig), QStringList());
    QCOMPARE(rig.m_wire.written().toHex(' '), written.toHex(' '));
    QCOMPARE(bench->units().received(), units);
    QCOMPARE(bench->units().accepted(), units);
    QVERIFY(rig.updateDone());
}

void tst_LateDevices::durationIsTheWaitsAndTheAnswers_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<quint32>("replyDelayMs");
    QTest::addColumn<std::optional<quint32>>("entryDelayMs");
    QTest::addColumn<quint64>("durationMs");

    // On a line where bytes take no time. The success ending waits 1000 and
    // 2000 ms. Kinds 1 and 3 wait for 13 answers in turn: three wake-ups,
    // 0xD7, 0xD6, two blocks, six closing commands; kind 3 holds each block
    // write 500 ms, within which the block's answer comes. The card waits
    // 10 ms after each record before it reads the answer. Kinds 4 and 5 let
    // the answers to their first three 0xD6 in, then wait 100 ms of quiet;
    // then kind 4 waits for 0xD7, 0x61, 0x01, three records and six closing
    // answers, kind 5 for 0xD7, 0x01 and three records.
    const std::optional<quint32> asOthers;
    for (const quint64 l : {0u, 10u, 50u}) {
        QTest::addRow("VEX1, %llu ms", l) << Device::Vex1 << quint32(l) << asOthers << 3000 + 13 * l;
        QTest::addRow("SOLTRAX, %llu ms", l) << Device::Soltrax << quint32(l) << asOthers << 3000 + 2 * 500 + 11 * l;
        QTest::addRow("program card, %llu ms", l)
            << Device::ProgramCard << quint32(l) << asOthers << 3000 + 3 * std::max<quint64>(10, l);
        QTest::addRow("MIRDA, %llu ms", l) << Device::Mirda << quint32(l) << asOthers << 3000 + l + 100 + 12 * l;
        QTest::addRow("expansion unit answering every 0xD6, %llu ms", l)
            << Device::UnitAnsweringEveryD6 << quint32(l) << asOthers << 3000 + l + 100 + 5 * l;
        QTest::addRow("expansion unit answering the fourth 0xD6, %llu ms", l)
            << Device::UnitAnsweringTheFourthD6 << quint32(l) << asOthers << 3000 + 100 + 5 * l;
    }
    for (const quint64 l : {120u, 200u, 400u})
        QTest::addRow("program card, %llu ms", l) << Device::ProgramCard << quint32(l) << asOthers << 3000 + 3 * l;
    // Later answers come once the 100 ms of quiet are over: the first, to
    // the first 0xD6, is taken for the fourth's, whose own is read past with
    // the others on the way to the next reply. The quiet costs nothing here.
    QTest::newRow("MIRDA, 450 ms") << Device::Mirda << kLatestKind4Ms << asOthers << quint64(3000 + 12 * 450);
    QTest::newRow("expansion unit answering every 0xD6, 140 ms")
        << Device::UnitAnsweringEveryD6 << kLatestUnitMs << asOthers << quint64(3000 + 5 * 140);
    QTest::newRow("expansion unit answering the fourth 0xD6, 140 ms")
        << Device::UnitAnsweringTheFourthD6 << kLatestUnitMs << asOthers << quint64(3000 + 100 + 5 * 140);
    // 0xD6 answered 250 ms late, all else at once: the answer to 0x31 follows
    // that to the fourth 0xD6, sent after the quiet, at 100 + 250 ms.
    QTest::newRow("expansion unit answering every 0xD6, each 0xD6 250 ms")
        << Device::UnitAnsweringEveryD6 << 0u << std::optional<quint32>(kUnitArmingMs) << quint64(3000 + 100 + 250);
    QTest::newRow("expansion unit answering the fourth 0xD6, each 0xD6 250 ms")
        << Device::UnitAnsweringTheFourthD6 << 0u << std::optional<quint32>(kUnitArmingMs) << quint64(3000 + 100 + 250);
}

void tst_LateDevices::durationIsTheWaitsAndTheAnswers()
{
    QFETCH(Device, device);
    QFETCH(quint32, replyDelayMs);
    QFETCH(std::optional<quint32>, entryDelayMs);
    QFETCH(quint64, durationMs);

    const std::unique_ptr<KindBench> bench = setUp(device, replyDelayMs, entryDelayMs);
    UpdateRig &rig = bench->m_rig;

    bench->run();

    QCOMPARE(shownTexts(rig), QStringList());
    QVERIFY(rig.updateDone());
    QCOMPARE(rig.m_clock.nowMs(), durationMs);
}

void tst_LateDevices::entryFailureNamesItsStep_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<quint32>("replyDelayMs");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("failure");

    QTest::newRow("MIRDA, 0x39 answered 0x60")
        << Device::Mirda << kLatestKind4Ms << hex("D6D6D6D639") << QStringLiteral("Update Error: TX=0x39, TX Timeover!");
    QTest::newRow("MIRDA, 0x31 unanswered")
        << Device::Mirda << kLatestKind4Ms << hex("D6D6D6D63931") << QStringLiteral("Update Error: TX=0x31, TX Timeover!");
    QTest::newRow("expansion unit, 0x31 unanswered")
        << Device::UnitAnsweringEveryD6 << kLatestUnitMs << hex("D6D6D6D631")
        << QStringLiteral("Update Error: TX=0x31, TX Timeover!");
}

// A device as late as it may be that fails one step of the entry: the late
// answers to the first 0xD6 are not taken for the failing step's reply, nor
// is a wrong reply read past.
void tst_LateDevices::entryFailureNamesItsStep()
{
    QFETCH(Device, device);
    QFETCH(quint32, replyDelayMs);
    QFETCH(QByteArray, written);
    QFETCH(QString, failure);

    const std::unique_ptr<KindBench> bench = setUp(device, replyDelayMs);
    if (device == Device::Mirda) {
        CommandReplies &commands = bench->device<Kind4Model>().commands();
        if (written.endsWith('\x31'))
            commands.silentFor(0x31, CommandReplies::kAlways);
        else
            commands.wrongRepliesFor(0x39, CommandReplies::kAlways, 0x60);
    } else {
        bench->device<ExpansionModel>().setCommandReply(0x31, {});
    }
    UpdateRig &rig = bench->m_rig;

    bench->run();

    QCOMPARE(shownTexts(rig), QStringList{failure});
    QCOMPARE(rig.m_wire.written().toHex(' '), written.toHex(' '));
    QVERIFY(bench->units().received().isEmpty());
    QVERIFY(rig.endedAsFailure());
}

void tst_LateDevices::drainWaitsForQuietWithinABound_data()
{
    QTest::addColumn<QVector<quint32>>("arrivalsMs");
    QTest::addColumn<quint64>("endMs");

    QTest::newRow("nothing comes: 100 ms of quiet") << QVector<quint32>{} << quint64(100);
    QTest::newRow("answers at 50 ms, then 100 ms of quiet") << QVector<quint32>{50, 50, 50} << quint64(150);
    QTest::newRow("answers 90 ms apart") << QVector<quint32>{90, 180} << quint64(280);
    QTest::newRow("a line that never falls quiet: 500 ms at most")
        << QVector<quint32>{90, 180, 270, 360, 450, 540, 630} << quint64(500);
}

// What the drain reads is dropped, and the port cleared after it: a late
// answer must not look like the reply to the next command.
void tst_LateDevices::drainWaitsForQuietWithinABound()
{
    QFETCH(QVector<quint32>, arrivalsMs);
    QFETCH(quint64, endMs);

    ScriptedModel device;
    UpdateRig rig(device);
    for (const quint32 at : arrivalsMs)
        rig.m_wire.send(hex("D7"), at);

    UpdateSteps(rig.context(), TransferPlace::Unit::Record).drainLateReplies();

    QCOMPARE(rig.m_clock.nowMs(), endMs);
    const MemoryWire::Event &last = rig.m_wire.trace().last();
    QCOMPARE(last.type, MemoryWire::Event::Clear);
    QCOMPARE(last.value, int(QSerialPort::AllDirections));
}

QTEST_GUILESS_MAIN(tst_LateDevices)
