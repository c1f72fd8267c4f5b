#include "tst_Kind4Update.h"

#include "KindBench.h"
#include "support/HexBytes.h"

#include "sim/AdaptorEcho.h"
#include "sim/Kind4Model.h"

#include <QTest>

void tst_Kind4Update::missingAnswersAreCountedOverTheWholeTransfer_data()
{
    QTest::addColumn<int>("missingAfterFirstThree");
    QTest::addColumn<int>("fourthSends");
    QTest::addColumn<QString>("message");

    // Records 1 to 3 each miss their first answer; record 4 misses one or two.
    QTest::newRow("four missing answers are borne") << 1 << 2 << QString();
    QTest::newRow("the fifth ends the update") << 2 << 2 << QStringLiteral("Update Error: Data transfer no ack!");
}

void tst_Kind4Update::missingAnswersAreCountedOverTheWholeTransfer()
{
    QFETCH(int, missingAfterFirstThree);
    QFETCH(int, fourthSends);
    QFETCH(QString, message);

    KindBench bench(4);
    RecordReplies &records = bench.units();
    for (int i = 0; i < 3; ++i) {
        records.silentFor(1);
        records.acknowledgeFor(1);
    }
    records.silentFor(missingAfterFirstThree);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.lmt"), KindBench::kRecordFile + ":01004000556A");

    bench.run();

    const QByteArray record1 = hex("3A0300300002337A1E");
    const QByteArray record2 = hex("3A02003300AABB66");
    const QByteArray record3 = hex("3A00000001FF");
    const QByteArray record4 = hex("3A01004000556A");
    QCOMPARE(records.received(), (QList<QByteArray>{record1, record1, record2, record2, record3, record3}
                                  + QList<QByteArray>(fourthSends, record4)));
    QCOMPARE(rig.m_host.m_messages.size(), message.isEmpty() ? 0 : 1);
    if (message.isEmpty()) {
        QVERIFY(rig.updateDone());
        return;
    }
    QCOMPARE(rig.m_host.m_messages.at(0).text, message);
    QCOMPARE(rig.m_monitor.m_restartedAtMs, quint64(100 + 5 * 2000));
    QVERIFY(rig.endedAsFailure());
}

// With the adaptor's echo gone, the device's answers to the first three 0xD6
// are what their echo reads take. When the fourth 0xD6 then gets neither echo
// nor answer, no byte read before it may pass for its reply.
void tst_Kind4Update::anAnswerReadBeforeIsNoReply()
{
    KindBench bench(4);
    static_cast<AdaptorEcho &>(bench.model()).setSilent(true);
    CommandReplies &commands = bench.device<Kind4Model>().commands();
    commands.answerFor(0xD6, 3);
    commands.silentFor(0xD6, 1);
    UpdateRig &rig = bench.m_rig;

    bench.run();

    QCOMPARE(rig.writes(), QList<QByteArray>(4, hex("D6")));
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).text, QStringLiteral("Update Error: TX=0xd6, TX Timeover!"));
    QVERIFY(rig.endedAsFailure());
}

QTEST_GUILESS_MAIN(tst_Kind4Update)
