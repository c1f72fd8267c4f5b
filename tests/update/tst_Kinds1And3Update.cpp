/*
 * Tests the update of kinds 1 and 3 on a KindBench. Per-row device faults are passed as Fault
 * callables, which are applied to the Kinds1And3Model before the run. One test covers the pause
 * kind 3 holds after each block write. Another covers the seven tries of an entry command, with
 * their reply waits and failure endings. Others check that a refused block is resent with its own
 * try count, and that an empty image goes straight from entry to the closing commands.
 */
#include "tst_Kinds1And3Update.h"

#include "KindBench.h"
#include "support/HexBytes.h"

#include "sim/Kinds1And3Model.h"

#include <QTest>

#include <functional>

namespace {
// The default image's two blocks, as the device must accept them in order.
const QByteArray kBlock1 = hex("0003AABBCC");
const QByteArray kBlock2 = hex("0001DD");

// The times at which the host wrote command.
QVector<quint64> timesOfCommand(const MemoryWire &wire, quint8 command)
{
    // Only one-byte host writes equal to the command are counted, so a block that contains the
    // byte is not mistaken for a send.
    QVector<quint64> times;
    for (const MemoryWire::Event &event : wire.trace())
        if (event.type == MemoryWire::Event::HostWrite && event.bytes == QByteArray(1, char(command)))
            times << event.atMs;
    return times;
}

using Fault = std::function<void(Kinds1And3Model &)>;
}
// Registering the type lets QTest::addColumn and QFETCH carry a Fault.
Q_DECLARE_METATYPE(Fault)

void tst_Kinds1And3Update::holdsEachBlockWriteOnlyForKind3_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint64>("writePauseMs");

    // Kind 1 writes the second block at the same virtual millisecond as the first, because the
    // answer comes at once.
    QTest::newRow("kind 1") << 1 << quint64(0);
    QTest::newRow("kind 3 holds each block write") << 3 << quint64(500);
}

void tst_Kinds1And3Update::holdsEachBlockWriteOnlyForKind3()
{
    QFETCH(int, kind);
    QFETCH(quint64, writePauseMs);

    KindBench bench(kind);

    bench.run();

    // The second block follows the first one's acknowledgement, read after the pause.
    const QVector<quint64> writes = bench.m_rig.m_wire.timesOf(MemoryWire::Event::HostWrite);
    // Writes 0 to 4 are the entry bytes D6 D6 D6 D7 D6, so the blocks are writes 5 and 6.
    QCOMPARE(bench.m_rig.writes().mid(5, 2), (QList<QByteArray>{kBlock1, kBlock2}));
    QCOMPARE(writes.at(6) - writes.at(5), writePauseMs);
}

void tst_Kinds1And3Update::entryCommandsAreTriedSevenTimes_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<quint8>("command");
    QTest::addColumn<QVector<quint64>>("sentAtMs");
    QTest::addColumn<QString>("message");
    // When the failure ending restarts the monitor or, without a failure, the first block goes out.
    QTest::addColumn<quint64>("atMs");

    // Reply waits of 1000, 1500, 2000, 500, 2000, 500 and 500 ms.
    QTest::newRow("0xD7 never answered 0xD8")
        << Fault([](Kinds1And3Model &device) { device.commands().silentFor(0xD7, CommandReplies::kAlways); })
        << quint8(0xD7) << QVector<quint64>{0, 1000, 2500, 4500, 5000, 7000, 7500}
        << QStringLiteral("Update Error: TX=0xd7, RX!=0xd8!") << quint64(8000);
    // Five silences and then an answer give six sends. The first block follows the sixth send at
    // once, at 7000 ms.
    QTest::newRow("0xD8 on the fifth retry")
        << Fault([](Kinds1And3Model &device) { device.commands().silentFor(0xD7, 5); }) << quint8(0xD7)
        << QVector<quint64>{0, 1000, 2500, 4500, 5000, 7000} << QString() << quint64(7000);
    // Three wake-ups, then reply waits of 1500, 1500, 2000, 500, 2000, 500 and 500 ms.
    QTest::newRow("opening 0xD6 never answered 0xD7")
        << Fault([](Kinds1And3Model &device) {
               // The three wake-up 0xD6 are answered, so only the 0xD6 after 0xD7 fails. It is the
               // fourth time of 0 and the seven later tries.
               device.commands().answerFor(0xD6, 3);
               device.commands().silentFor(0xD6, CommandReplies::kAlways);
           })
        << quint8(0xD6) << QVector<quint64>{0, 0, 0, 0, 1500, 3000, 5000, 5500, 7500, 8000}
        << QStringLiteral("Update Error: TX=0xd6, RX!=0xd7!") << quint64(8500);
    // Each of the five entry commands waits 900 ms for its reply.
    QTest::newRow("answers late but in time") << Fault([](Kinds1And3Model &device) { device.setReplyDelay(900); })
                                              << quint8(0xD7) << QVector<quint64>{2700} << QString() << quint64(5 * 900);
}

void tst_Kinds1And3Update::entryCommandsAreTriedSevenTimes()
{
    QFETCH(Fault, fault);
    QFETCH(quint8, command);
    QFETCH(QVector<quint64>, sentAtMs);
    QFETCH(QString, message);
    QFETCH(quint64, atMs);

    // Every row runs on kind 1. The waits do not depend on kind 3's pause.
    KindBench bench(1);
    UpdateRig &rig = bench.m_rig;
    fault(bench.device<Kinds1And3Model>());

    bench.run();

    QCOMPARE(timesOfCommand(rig.m_wire, command), sentAtMs);
    if (message.isEmpty()) {
        QCOMPARE(bench.units().accepted(), (QList<QByteArray>{kBlock1, kBlock2}));
        // The first block's write time is found by its index in writes(). This relies on writes()
        // and the HostWrite times listing the same writes in the same order.
        QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite).at(rig.writes().indexOf(kBlock1)), atMs);
        QVERIFY(rig.updateDone());
        return;
    }
    // A failed entry must let no block reach the device.
    QVERIFY(bench.units().received().isEmpty());
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).text, message);
    QCOMPARE(rig.m_monitor.m_restartedAtMs, atMs);
    QVERIFY(rig.endedAsFailure());
}

void tst_Kinds1And3Update::resendsABlockNotAccepted()
{
    KindBench bench(1);
    RecordReplies &blocks = bench.units();
    // Block 1 is refused twice with 0x13, block 2 three times, each time before its acceptance.
    blocks.wrongRepliesFor(2, 0x13);
    blocks.acknowledgeFor(1);
    blocks.wrongRepliesFor(3, 0x13);
    UpdateRig &rig = bench.m_rig;

    bench.run();

    // The second block may be refused three times again: its tries start from 0.
    QCOMPARE(blocks.received(), (QList<QByteArray>{kBlock1, kBlock1, kBlock1, kBlock2, kBlock2, kBlock2, kBlock2}));
    QCOMPARE(blocks.accepted(), (QList<QByteArray>{kBlock1, kBlock2}));
    // Progress only moves when a block is accepted: 5 of 8 bytes gives 62%. It stays there through
    // block 2's four tries.
    QCOMPARE(rig.m_host.statusTexts().mid(1, 7),
             (QStringList{"Transferring 0%", "Transferring 0%", "Transferring 0%", "Transferring 62%", "Transferring 62%",
                          "Transferring 62%", "Transferring 62%"}));
    QVERIFY(rig.updateDone());
}

void tst_Kinds1And3Update::emptyImageGoesFromEntryToClosing()
{
    KindBench bench(1);
    UpdateRig &rig = bench.m_rig;
    // An empty file makes the entry go directly to six closing 0xD4, with no progress text between
    // " " and FINISHED.
    rig.chooseFile(QStringLiteral("fw.pkc"), QByteArray());

    bench.run();

    QCOMPARE(rig.writes(), (QList<QByteArray>{hex("D6"), hex("D6"), hex("D6"), hex("D7"), hex("D6")}
                            + QList<QByteArray>(6, hex("D4"))));
    QCOMPARE(rig.m_host.statusTexts(), (QStringList{" ", "FINISHED", "CLOSE", "SUCCESSFULL"}));
    QVERIFY(rig.updateDone());
}

QTEST_GUILESS_MAIN(tst_Kinds1And3Update)
