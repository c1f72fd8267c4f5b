/*
 * Tests kind 2's update, the program card, on a KindBench. Each record is written to a cleared
 * port, followed by a 10 ms pause and then a read of the acknowledgement. The host gets running
 * byte totals and progress, end and success texts in the chosen language. A record that is refused
 * or unanswered is sent again up to three more times, after which the update fails with a message
 * naming the record and its file offset.
 */
#include "tst_ProgramCardUpdate.h"

#include "KindBench.h"
#include "support/HexBytes.h"

#include <QTest>

// Registering UpdateTexts lets a data column carry it.
Q_DECLARE_METATYPE(UpdateTexts)

void tst_ProgramCardUpdate::pacesRecordsAndCountsTheBytesSent()
{
    KindBench bench(2);
    UpdateRig &rig = bench.m_rig;

    bench.run();

    // Each record: clear the port, write, 10 ms, then the acknowledgement.
    QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite), (QVector<quint64>{0, 10, 20}));
    // Running totals of the bytes sent, each record's length added: 5, then 5+4, then 9+3.
    QCOMPARE(rig.m_host.m_sentBytes, (QStringList{"5", "9", "12"}));
    // The success ending waits 1000 ms after the last acknowledgement at 30 ms. The monitor then
    // restarts 2000 ms later.
    QCOMPARE(rig.m_host.m_statuses.at(4).m_atMs, quint64(30));
    QCOMPARE(rig.m_host.m_statuses.at(5).m_atMs, quint64(1030));
    QCOMPARE(rig.m_monitor.m_restartedAtMs, quint64(3030));
}

void tst_ProgramCardUpdate::resendsAnUnacknowledgedRecord_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("misses");
    QTest::addColumn<QVector<quint64>>("sendTimes");
    QTest::addColumn<QString>("failure");

    // The message names the first record and byte offset 0, since the file holds one record.
    const QString noAck = QStringLiteral("Update Error: Data transfer no ack! (record 1 at file byte 0)");
    // A wrong reply sends the record again at once. A silent card costs the
    // 10 ms pause and 500 ms, as late as a card that passes its probe may
    // answer: the record goes out again only once no answer can come.
    QTest::newRow("three silences, then accepted") << true << 3 << QVector<quint64>{0, 510, 1020, 1530} << QString();
    QTest::newRow("three wrong replies, then accepted") << false << 3 << QVector<quint64>{0, 10, 20, 30} << QString();
    // A fourth miss ends the update after four sends, so a record is tried at most four times.
    QTest::newRow("four silences") << true << 4 << QVector<quint64>{0, 510, 1020, 1530} << noAck;
    QTest::newRow("four wrong replies") << false << 4 << QVector<quint64>{0, 10, 20, 30} << noAck;
}

void tst_ProgramCardUpdate::resendsAnUnacknowledgedRecord()
{
    QFETCH(bool, silent);
    QFETCH(int, misses);
    QFETCH(QVector<quint64>, sendTimes);
    QFETCH(QString, failure);

    KindBench bench(2);
    if (silent)
        bench.units().silentFor(misses);
    else
        bench.units().wrongRepliesFor(misses, 0x02);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.upd"), hex("0300010203"));

    bench.run();

    QCOMPARE(rig.writes(), QList<QByteArray>(sendTimes.size(), hex("0300010203")));
    QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite), sendTimes);
    if (failure.isEmpty()) {
        QVERIFY(rig.endedAsSuccess());
        return;
    }
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, failure);
    // The failure message shows no icon.
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::None);
    QVERIFY(rig.endedAsFailure());
    QVERIFY(!rig.updateDone());
    // The monitor stops before the dialog, and restarts only after the failure message.
    QCOMPARE(rig.m_events, (QStringList{"stop monitor", "dialog", "message: " + failure, "restart monitor"}));
}

void tst_ProgramCardUpdate::showsProgressAndEndTexts_data()
{
    QTest::addColumn<UpdateTexts>("texts");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QByteArray>("written");

    // Two 4-byte records give 50% and then 100% in the Japanese texts.
    QTest::newRow("Japanese") << ScriptedHost::japanese() << hex("0200AABB" "0200CCDD")
                              << QStringList{" ", "アップデート中...50%", "アップデート中...100%", "終了", "アップデート成功"}
                              << hex("0200AABB" "0200CCDD");
    // A single trailing byte is not written. Progress counts it, so 4 of 5 bytes shows 80% and
    // 100% never appears.
    QTest::newRow("one byte left over") << ScriptedHost::english() << hex("0200AABB" "07")
                                        << QStringList{" ", "Transferring...80%", "Finished", "Successfull"} << hex("0200AABB");
    // A last record shorter than it should be is not written. Progress stops at 5 of 8 bytes,
    // which is 62%.
    QTest::newRow("cut-short last record") << ScriptedHost::english() << hex("0300010203" "0200AA")
                                           << QStringList{" ", "Transferring...62%", "Finished", "Successfull"} << hex("0300010203");
}

void tst_ProgramCardUpdate::showsProgressAndEndTexts()
{
    QFETCH(UpdateTexts, texts);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, statuses);
    QFETCH(QByteArray, written);

    KindBench bench(2);
    UpdateRig &rig = bench.m_rig;
    rig.m_host.m_texts = texts;
    rig.chooseFile(QStringLiteral("fw.upd"), content);

    bench.run();

    QCOMPARE(rig.m_host.statusTexts(), statuses);
    QCOMPARE(rig.m_wire.written().toHex(' '), written.toHex(' '));
    QVERIFY(rig.endedAsSuccess());
}

QTEST_GUILESS_MAIN(tst_ProgramCardUpdate)
