/*
 * Checks that the device of kind 4 on a KindBench counts its records' missing answers over the
 * whole transfer rather than per record. Record replies are scripted before run, and one record is
 * appended to KindBench::kRecordFile. After the run, the test compares the records received, the
 * message shown, the time the monitor restarted and the ending.
 */
#include "TestKind4Update.h"

#include "KindBench.h"

#include <QTest>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
}

void TestKind4Update::missingAnswersAreCountedOverTheWholeTransfer_data()
{
    QTest::addColumn<int>("missingAfterFirstThree");
    QTest::addColumn<int>("fourthSends");
    QTest::addColumn<QString>("message");

    // Records 1 to 3 each miss their first answer; record 4 misses one or two.
    QTest::newRow("four missing answers are borne") << 1 << 2 << QString();
    QTest::newRow("the fifth ends the update") << 2 << 2 << QStringLiteral("Update Error: Data transfer no ack!");
}

void TestKind4Update::missingAnswersAreCountedOverTheWholeTransfer()
{
    QFETCH(int, missingAfterFirstThree);
    QFETCH(int, fourthSends);
    QFETCH(QString, message);

    KindBench bench(4);
    RecordReplies &records = bench.units();
    // Each of the first three records misses one answer and is acknowledged on its resend, so
    // three missing answers are already spent before record 4.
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
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, message);
    // 100 ms plus 2000 ms for each of the five missing answers: 10100.
    QCOMPARE(rig.m_monitor.m_restartedAtMs, quint64(100 + 5 * 2000));
    QVERIFY(rig.endedAsFailure());
}
