#include "TestLateDevices.h"

#include "KindBench.h"

#include "core/serial/SerialPort.h"
#include "core/update/UpdateSteps.h"
#include "sim/ExpansionModel.h"
#include "sim/ScriptedModel.h"

#include <QTest>

#include <memory>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

enum class Device { Vex1, ProgramCard, Soltrax, Mirda, UnitAnsweringEveryD6, UnitAnsweringTheFourthD6 };

std::unique_ptr<KindBench> setUp(Device device)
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

QStringList shownTexts(const UpdateRig &rig)
{
    QStringList texts;
    for (const ScriptedHost::Shown &message : rig.m_host.m_messages)
        texts << message.m_text;
    return texts;
}
}
Q_DECLARE_METATYPE(Device)

void TestLateDevices::updateSucceedsWhateverTheReplyDelay_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<quint32>("replyDelayMs");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QList<QByteArray>>("units");

    const QList<QByteArray> blocks{hex("0003AABBCC"), hex("0001DD")};
    const QList<QByteArray> cardRecords{hex("0300010203"), hex("0200AABB"), hex("0100CC")};
    const QList<QByteArray> records{hex("3A0300300002337A1E"), hex("3A02003300AABB66"), hex("3A00000001FF")};
    const QByteArray recordBytes = records[0] + records[1] + records[2];
    const QByteArray kinds1And3 = hex("D6D6D6D7D6") + blocks[0] + blocks[1] + hex("D4D4D4D4D4D4");

    for (const quint32 l : {0u, 1u, 5u, 16u, 50u}) {
        QTest::addRow("VEX1, %u ms", l) << Device::Vex1 << l << kinds1And3 << blocks;
        QTest::addRow("SOLTRAX, %u ms", l) << Device::Soltrax << l << kinds1And3 << blocks;
        QTest::addRow("program card, %u ms", l) << Device::ProgramCard << l
                                                << (cardRecords[0] + cardRecords[1] + cardRecords[2]) << cardRecords;
        QTest::addRow("MIRDA, %u ms", l) << Device::Mirda << l
                                         << (hex("D6D6D6D63931") + recordBytes + hex("D6D6D6D6D6D6")) << records;
        QTest::addRow("expansion unit answering every 0xD6, %u ms", l)
            << Device::UnitAnsweringEveryD6 << l << (hex("D6D6D6D631") + recordBytes) << records;
        QTest::addRow("expansion unit answering the fourth 0xD6, %u ms", l)
            << Device::UnitAnsweringTheFourthD6 << l << (hex("D6D6D6D631") + recordBytes) << records;
    }
}

// Bytes take their time on the line here, a millisecond each (ten at kind
// 3's 1200 baud), so that answers sent one after another also arrive one
// after another, as they do from a real device.
void TestLateDevices::updateSucceedsWhateverTheReplyDelay()
{
    QFETCH(Device, device);
    QFETCH(quint32, replyDelayMs);
    QFETCH(QByteArray, written);
    QFETCH(QList<QByteArray>, units);

    const std::unique_ptr<KindBench> bench = setUp(device);
    bench->m_model->setReplyDelay(replyDelayMs);
    UpdateRig &rig = bench->m_rig;
    rig.m_wire.setByteTimeMs(bench->m_kind == 3 ? 10 : 1);

    bench->run();

    QCOMPARE(shownTexts(rig), QStringList());
    QCOMPARE(rig.m_wire.written().toHex(' '), written.toHex(' '));
    QCOMPARE(bench->units().received(), units);
    QCOMPARE(bench->units().accepted(), units);
    QVERIFY(rig.updateDone());
}

void TestLateDevices::durationIsTheWaitsAndTheAnswers_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<quint32>("replyDelayMs");
    QTest::addColumn<quint64>("durationMs");

    // On a line where bytes take no time. The success ending waits 1000 and
    // 2000 ms. Kinds 1 and 3 wait for 13 answers in turn: three wake-ups,
    // 0xD7, 0xD6, two blocks, six closing commands; kind 3 holds each block
    // write 500 ms, within which the block's answer comes. The card waits
    // 10 ms after each record before it reads the answer. Kinds 4 and 5 let
    // the answers to their first three 0xD6 in, then wait 100 ms of quiet;
    // then kind 4 waits for 0xD7, 0x61, 0x01, three records and six closing
    // answers, kind 5 for 0xD7, 0x01 and three records.
    for (const quint64 l : {0u, 50u}) {
        QTest::addRow("VEX1, %llu ms", l) << Device::Vex1 << quint32(l) << 3000 + 13 * l;
        QTest::addRow("SOLTRAX, %llu ms", l) << Device::Soltrax << quint32(l) << 3000 + 2 * 500 + 11 * l;
        QTest::addRow("program card, %llu ms", l) << Device::ProgramCard << quint32(l) << 3000 + 3 * std::max<quint64>(10, l);
        QTest::addRow("MIRDA, %llu ms", l) << Device::Mirda << quint32(l) << 3000 + l + 100 + 12 * l;
        QTest::addRow("expansion unit answering every 0xD6, %llu ms", l)
            << Device::UnitAnsweringEveryD6 << quint32(l) << 3000 + l + 100 + 5 * l;
        QTest::addRow("expansion unit answering the fourth 0xD6, %llu ms", l)
            << Device::UnitAnsweringTheFourthD6 << quint32(l) << 3000 + 100 + 5 * l;
    }
}

void TestLateDevices::durationIsTheWaitsAndTheAnswers()
{
    QFETCH(Device, device);
    QFETCH(quint32, replyDelayMs);
    QFETCH(quint64, durationMs);

    const std::unique_ptr<KindBench> bench = setUp(device);
    bench->m_model->setReplyDelay(replyDelayMs);
    UpdateRig &rig = bench->m_rig;

    bench->run();

    QCOMPARE(shownTexts(rig), QStringList());
    QVERIFY(rig.updateDone());
    QCOMPARE(rig.m_clock.nowMs(), durationMs);
}

void TestLateDevices::drainWaitsForQuietWithinABound_data()
{
    QTest::addColumn<QVector<quint32>>("arrivalsMs");
    QTest::addColumn<quint64>("endMs");

    QTest::newRow("nothing comes: 100 ms of quiet") << QVector<quint32>{} << quint64(100);
    QTest::newRow("answers at 50 ms, then 100 ms of quiet") << QVector<quint32>{50, 50, 50} << quint64(150);
    QTest::newRow("answers 90 ms apart") << QVector<quint32>{90, 180} << quint64(280);
    QTest::newRow("a line that never falls quiet: 500 ms at most")
        << QVector<quint32>{90, 180, 270, 360, 450, 540, 630} << quint64(500);
}

// The receive buffer keeps what the last exchange left in it: a late answer
// must not look like the reply to the next command.
void TestLateDevices::drainWaitsForQuietWithinABound()
{
    QFETCH(QVector<quint32>, arrivalsMs);
    QFETCH(quint64, endMs);

    ScriptedModel device;
    UpdateRig rig(device);
    rig.m_uart.setReplyByte(0x55);
    for (const quint32 at : arrivalsMs)
        rig.m_wire.send(hex("D7"), at);

    UpdateSteps(rig.context()).drainLateReplies();

    QCOMPARE(rig.m_clock.nowMs(), endMs);
    QCOMPARE(rig.m_uart.receiveBuffer()[0], quint8(0x55));
    const MemoryWire::Event &last = rig.m_wire.trace().last();
    QCOMPARE(last.type, MemoryWire::Event::Purge);
    QCOMPARE(last.value, int(SerialPort::PurgeAll));
}
