/*
 * Runs the program-card update end to end against a ProgramCardModel inside an UpdateRig, whose
 * clock moves only when the code under test waits, so every expected time is exact. Each test
 * builds a card, may script its faults through records(), gives the rig a file, and runs
 * UpdateProgramCard once. It then checks the wire writes, the records the card accepted, the
 * host's dialogs, statuses and messages, and the order of the monitor events. The data-driven
 * tests cover resends, failed writes, updates that never start, and the progress texts in two
 * languages.
 */
#include "TestProgramCardUpdate.h"

#include "UpdateRig.h"

#include "sim/ProgramCardModel.h"
#include "core/update/UpdateProgramCard.h"

#include <QTest>

namespace {
// Adjacent string literals are joined before this call, so one call can hold several records.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Three records of 5, 4 and 3 bytes, 12 bytes in all. The first two bytes give the data count, low
// byte first, so 0300 is followed by three data bytes.
const QByteArray kThreeRecords = hex("0300010203" "0200AABB" "0100CC");
}
// Registers UpdateTexts so it can serve as a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(UpdateTexts)

void TestProgramCardUpdate::sendsEveryRecordAndSucceeds()
{
    ProgramCardModel card;
    UpdateRig rig(card);
    rig.chooseFile(QStringLiteral("fw.upd"), kThreeRecords);

    UpdateProgramCard(rig.context()).Run();

    QCOMPARE(rig.m_host.m_dialogs,
             QStringList{"Update Files (*.upd)|*.upd | font Files (*.fnt)|*.fnt| all file  (*.*)|*.*|| / *.upd"});
    // Each record goes out as a write of its own, in file order, and nothing else is written.
    QCOMPARE(rig.writes(), (QList<QByteArray>{hex("0300010203"), hex("0200AABB"), hex("0100CC")}));
    // The card took every write as a record, so no record was resent.
    QCOMPARE(card.records().accepted(), rig.writes());
    // Each record: clear the port, write, 10 ms, then the acknowledgement.
    QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite), (QVector<quint64>{0, 10, 20}));
    // The sent-byte counts are running totals: 5, then 5 + 4 = 9, then 9 + 3 = 12.
    QCOMPARE(rig.m_host.m_sentBytes, (QStringList{"5", "9", "12"}));
    // Progress is the running total over the 12-byte file, rounded down: 5/12 gives 41%, 9/12
    // gives 75% and 12/12 gives 100%.
    QCOMPARE(rig.m_host.statusTexts(), (QStringList{" ", "Transferring...41%", "Transferring...75%",
                                                    "Transferring...100%", "Finished", "Successfull"}));
    // "Finished" comes 10 ms after the last write at 20 ms, the success text 1000 ms later, and
    // the monitor restart 2000 ms after that.
    QCOMPARE(rig.m_host.m_statuses.at(4).m_atMs, quint64(30));
    QCOMPARE(rig.m_host.m_statuses.at(5).m_atMs, quint64(1030));
    QCOMPARE(rig.m_monitor.m_restartedAtMs, quint64(3030));
    QCOMPARE(rig.m_events, (QStringList{"stop monitor", "dialog", "restart monitor"}));
    QVERIFY(rig.m_host.m_messages.isEmpty());
    QCOMPARE(rig.m_uart.m_portOpen, 1u);
    // TestUpdateCommand's rows call adaptor state 2 connected and device state 1 silent.
    QCOMPARE(rig.m_uart.m_adaptorState, 2);
    QCOMPARE(rig.m_uart.m_deviceState, 1);
    QCOMPARE(rig.m_updateDone, 1);
}

void TestProgramCardUpdate::resendsAnUnacknowledgedRecord_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("misses");
    QTest::addColumn<QVector<quint64>>("sendTimes");
    QTest::addColumn<QString>("failure");

    const QString noAck = QStringLiteral("Update Error: Data transfer no ack! (record 1 at file byte 0)");
    // A silent card costs the 100 ms reply window on top of the 10 ms pause.
    QTest::newRow("three silences, then accepted") << true << 3 << QVector<quint64>{0, 110, 220, 330} << QString();
    QTest::newRow("three wrong replies, then accepted") << false << 3 << QVector<quint64>{0, 10, 20, 30} << QString();
    QTest::newRow("four silences") << true << 4 << QVector<quint64>{0, 110, 220, 330} << noAck;
    QTest::newRow("four wrong replies") << false << 4 << QVector<quint64>{0, 10, 20, 30} << noAck;
}

void TestProgramCardUpdate::resendsAnUnacknowledgedRecord()
{
    QFETCH(bool, silent);
    QFETCH(int, misses);
    QFETCH(QVector<quint64>, sendTimes);
    QFETCH(QString, failure);

    ProgramCardModel card;
    if (silent)
        card.records().silentFor(misses);
    else
        card.records().wrongRepliesFor(misses, 0x02);
    UpdateRig rig(card);
    rig.chooseFile(QStringLiteral("fw.upd"), hex("0300010203"));

    UpdateProgramCard(rig.context()).Run();

    // Every send repeats the same record byte for byte.
    QCOMPARE(rig.writes(), QList<QByteArray>(sendTimes.size(), hex("0300010203")));
    QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite), sendTimes);
    if (failure.isEmpty()) {
        QCOMPARE(rig.m_uart.m_deviceState, 1);
        QCOMPARE(rig.m_updateDone, 1);
        return;
    }
    // A failure shows exactly one message box with no icon, leaves the session as endedAsFailure
    // describes, and leaves the done flag at 0.
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, failure);
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::None);
    QVERIFY(rig.endedAsFailure());
    QCOMPARE(rig.m_updateDone, 0);
    QCOMPARE(rig.m_events, (QStringList{"stop monitor", "dialog", "message: " + failure, "restart monitor"}));
}

void TestProgramCardUpdate::failedWriteNamesTheRecord()
{
    ProgramCardModel card;
    // The card accepts one record and then drops off, so the second write fails.
    card.records().unplugAfter(1);
    UpdateRig rig(card);
    rig.chooseFile(QStringLiteral("fw.upd"), kThreeRecords);

    UpdateProgramCard(rig.context()).Run();

    // The second record starts at file byte 5, just after the first record's 5 bytes.
    const QString failure = QStringLiteral("Update Error: Data transfer error! (record 2 at file byte 5)");
    QCOMPARE(card.records().accepted(), QList<QByteArray>{hex("0300010203")});
    QCOMPARE(rig.m_events, (QStringList{"stop monitor", "dialog", "message: " + failure, "restart monitor"}));
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::None);
    QVERIFY(rig.endedAsFailure());
    QCOMPARE(rig.m_updateDone, 0);
}

void TestProgramCardUpdate::endsWithoutSending_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("icon");

    // A 3-byte record, then a header of FEFF (65534) followed by exactly that many bytes. The
    // record is refused for its declared size alone, not for running past the end of the file.
    const QByteArray oversize = hex("0100AA") + hex("FEFF") + QByteArray(65534, '\x55');
    QTest::newRow("dialog cancelled") << QString() << QByteArray() << QStringList{} << 0;
    QTest::newRow("file cannot be opened") << QStringLiteral("missing/fw.upd") << QByteArray() << QStringList{"Open File Faild"}
                                           << int(UpdateHost::Icon::None);
    // The second record begins at byte 3 because the first record takes 3 bytes. This refusal
    // carries the error icon, while the open failure carries none.
    QTest::newRow("record too long") << QStringLiteral("big.upd") << oversize
                                     << QStringList{"big.upd: record 2 at byte 3 declares 65534 data bytes; a record holds at most 65533. The file was not sent."}
                                     << int(UpdateHost::Icon::Error);
}

void TestProgramCardUpdate::endsWithoutSending()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);
    QFETCH(int, icon);

    ProgramCardModel card;
    UpdateRig rig(card);
    rig.offerFile(file, content);

    UpdateProgramCard(rig.context()).Run();

    QVERIFY(rig.portUntouched());
    QVERIFY(rig.m_monitor.m_running);
    QStringList shown;
    // Every message must carry the row's icon. The cancelled row shows no message, so its icon is
    // never checked.
    for (const ScriptedHost::Shown &message : rig.m_host.m_messages) {
        shown << message.m_text;
        QCOMPARE(int(message.m_icon), icon);
    }
    QCOMPARE(shown, messages);
    QCOMPARE(rig.m_events.first(), QStringLiteral("stop monitor"));
    QCOMPARE(rig.m_events.last(), QStringLiteral("restart monitor"));
    QVERIFY(rig.m_host.m_statuses.isEmpty());
}

void TestProgramCardUpdate::showsProgressAndEndTexts_data()
{
    QTest::addColumn<UpdateTexts>("texts");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("Japanese") << UpdateRig::japanese() << hex("0200AABB" "0200CCDD")
                              << QStringList{" ", "アップデート中...50%", "アップデート中...100%", "終了", "アップデート成功"}
                              << hex("0200AABB" "0200CCDD");
    QTest::newRow("empty file") << UpdateRig::english() << QByteArray()
                                << QStringList{" ", "Finished", "Successfull"} << QByteArray();
    // The lone trailing byte is never sent but still counts in the total, so 4 of 5 bytes shows
    // 80% and 100% never appears.
    QTest::newRow("one byte left over") << UpdateRig::english() << hex("0200AABB" "07")
                                        << QStringList{" ", "Transferring...80%", "Finished", "Successfull"} << hex("0200AABB");
    // The last record declares 2 bytes but holds only 1, so it is dropped, and 5 of 8 bytes shows
    // 62%.
    QTest::newRow("cut-short last record") << UpdateRig::english() << hex("0300010203" "0200AA")
                                           << QStringList{" ", "Transferring...62%", "Finished", "Successfull"} << hex("0300010203");
}

void TestProgramCardUpdate::showsProgressAndEndTexts()
{
    QFETCH(UpdateTexts, texts);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, statuses);
    QFETCH(QByteArray, written);

    ProgramCardModel card;
    UpdateRig rig(card);
    rig.chooseFile(QStringLiteral("fw.upd"), content);

    UpdateProgramCard(rig.context(texts)).Run();

    QCOMPARE(rig.m_host.statusTexts(), statuses);
    QCOMPARE(rig.m_wire.written().toHex(' '), written.toHex(' '));
    QCOMPARE(rig.m_uart.m_deviceState, 1);
    QCOMPARE(rig.m_updateDone, 1);
}
