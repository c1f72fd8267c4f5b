/*
 * Tests kind 5's update, the expansion unit, on a KindBench whose units are scripted to answer
 * each record rightly, wrongly or not at all before the run. A wrong answer only sends the same
 * record again. A missing answer starts the whole entry over and sends the records again from the
 * first. After three such new starts the update gives up with one message. The asserts check the
 * records seen and accepted, the loader starts and the write times.
 */
#include "tst_ExpansionUpdate.h"

#include "KindBench.h"
#include "support/HexBytes.h"

#include "sim/ExpansionModel.h"

#include <QTest>

namespace {
const QByteArray kRecord1 = hex("3A0300300002337A1E");
const QByteArray kRecord2 = hex("3A02003300AABB66");
const QByteArray kRecord3 = hex("3A00000001FF");
const QByteArray kEntry = hex("D6D6D6D631");

// The entry as the host writes it, one byte per write, while kEntry is the same bytes run together
// as the device receives them.
QList<QByteArray> entryWrites()
{
    return {hex("D6"), hex("D6"), hex("D6"), hex("D6"), hex("31")};
}
}

void tst_ExpansionUpdate::resendsARecordAnsweredWrongly()
{
    KindBench bench(5);
    bench.units().wrongRepliesFor(2);

    bench.run();

    // Two wrong replies make record 1 go out three times. Records 2 and 3 are then accepted at
    // their first send.
    QCOMPARE(bench.units().received(), (QList<QByteArray>{kRecord1, kRecord1, kRecord1, kRecord2, kRecord3}));
    QCOMPARE(bench.units().accepted(), (QList<QByteArray>{kRecord1, kRecord2, kRecord3}));
    // Resending a record does not start the loader again.
    QCOMPARE(bench.device<ExpansionModel>().loaderStarts(), 1);
    QVERIFY(bench.m_rig.updateDone());
}

void tst_ExpansionUpdate::startsOverAfterAnUnansweredRecord()
{
    KindBench bench(5);
    bench.units().acknowledgeFor(1);
    bench.units().silentFor(1);
    UpdateRig &rig = bench.m_rig;

    bench.run();

    // Record 1 is acknowledged and record 2 gets silence, so the entry is written again and the
    // transfer begins again from record 1.
    QCOMPARE(rig.writes(), entryWrites() + QList<QByteArray>({kRecord1, kRecord2}) + entryWrites()
                               + QList<QByteArray>({kRecord1, kRecord2, kRecord3}));
    // The second entry sequence starts when the 1.5 s wait for an answer is
    // over; the first one's three 0xD6 were followed by 100 ms of quiet.
    QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite).at(7), quint64(100 + 1500));
    QCOMPARE(bench.device<ExpansionModel>().loaderStarts(), 2);
    // Progress is bytes accepted over all bytes. 9 of 23 gives 39% and 17 of 23 gives 73%. It
    // falls back to 0% when the transfer starts over.
    QCOMPARE(rig.m_host.statusTexts().mid(1, 6), (QStringList{"Transferring 0%", "Transferring 39%", "Transferring 0%",
                                                              "Transferring 39%", "Transferring 73%", "FINISHED"}));
    QVERIFY(rig.endedAsSuccess());
}

void tst_ExpansionUpdate::givesUpAfterThreeNewStarts()
{
    KindBench bench(5);
    bench.units().setAcknowledging(false);
    UpdateRig &rig = bench.m_rig;

    bench.run();

    // One first start plus three new starts makes four loader starts, each seeing the whole entry.
    QCOMPARE(bench.device<ExpansionModel>().loaderStarts(), 4);
    QCOMPARE(bench.device<ExpansionModel>().commands(), kEntry.repeated(4));
    // Each start: 100 ms of quiet after the first three 0xD6, 1.5 s for an answer.
    QCOMPARE(rig.m_monitor.m_restartedAtMs, quint64(4 * (100 + 1500)));
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).text, QStringLiteral("Update Error: Data transfer no ack!"));
    QVERIFY(rig.endedAsFailure());
}

QTEST_GUILESS_MAIN(tst_ExpansionUpdate)
