/*
 * Drives the expansion-unit update against a simulated unit on virtual time and checks what went
 * over the wire, what the unit accepted, the status lines and their timing, and the monitor's stop
 * and restart. The fault table sets one fault at a time on the unit, the wire or the file, then
 * checks the single error message and the time the monitor came back.
 */
#include "TestExpansionUpdate.h"

#include "UpdateRig.h"

#include "sim/ExpansionModel.h"
#include "core/update/UpdateExpansion.h"

#include <QFile>
#include <QTest>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Three Intel HEX lines with CR LF ends; each kRecord constant is one line as the unit receives
// it, ':' as 3A and then the bytes its digits spell.
const QByteArray kFile = ":0300300002337A1E\r\n:02003300AABB66\r\n:00000001FF\r\n";
const QByteArray kRecord1 = hex("3A0300300002337A1E");
const QByteArray kRecord2 = hex("3A02003300AABB66");
const QByteArray kRecord3 = hex("3A00000001FF");
// The unit's whole command log for one start: four 0xD6 and the 0x31; entryWrites is the same
// bytes as the five separate writes the host makes.
const QByteArray kEntry = hex("D6D6D6D631");

QList<QByteArray> entryWrites()
{
    return {hex("D6"), hex("D6"), hex("D6"), hex("D6"), hex("31")};
}

enum class Fault {
    EntryUnanswered,
    EntryAnsweredWrongly,
    StartUnanswered,
    StartAnsweredWrongly,
    Unplugged,
    RecordWriteFails,
    FiveWrongAnswers,
    ResendWriteFails,
    FileGrows,
};

// Sets one fault up before the run; FileGrows instead hooks the question, so the file on disk
// gains an end record after it was first read.
void apply(Fault fault, ExpansionModel &unit, UpdateRig &rig, const QString &path)
{
    switch (fault) {
    case Fault::EntryUnanswered:
        // An empty reply leaves the unit silent on that command.
        unit.setCommandReply(0xD6, {});
        break;
    case Fault::EntryAnsweredWrongly:
        unit.setCommandReply(0xD6, hex("D8"));
        break;
    case Fault::StartUnanswered:
        unit.setCommandReply(0x31, {});
        break;
    case Fault::StartAnsweredWrongly:
        unit.setCommandReply(0x31, hex("02"));
        break;
    case Fault::Unplugged:
        rig.m_wire.unplug();
        break;
    case Fault::RecordWriteFails:
        unit.records().unplugAfter(1);
        break;
    case Fault::FiveWrongAnswers:
        unit.records().wrongRepliesFor(5);
        break;
    case Fault::ResendWriteFails:
        // One wrong answer forces a resend, and that resend is the write that fails.
        unit.records().wrongRepliesFor(1);
        unit.records().unplugAfter(1);
        break;
    case Fault::FileGrows:
        // path is captured by value because the hook runs later, inside Run.
        rig.m_host.m_whileConfirming = [path] {
            QFile file(path);
            if (file.open(QIODevice::Append))
                file.write(":00000001FF\r\n");
        };
        break;
    }
}
}
Q_DECLARE_METATYPE(Fault)

void TestExpansionUpdate::sendsEntrySequenceThenEveryRecord()
{
    ExpansionModel unit;
    UpdateRig rig(unit);
    rig.chooseFile(QStringLiteral("unit.hex"), kFile);

    UpdateExpansion(rig.context()).Run();

    QCOMPARE(rig.m_host.m_dialogs, QStringList{"config Files (*.*)|*.* / *.*"});
    QCOMPARE(rig.writes(), entryWrites() + QList<QByteArray>({kRecord1, kRecord2, kRecord3}));
    QCOMPARE(unit.records().accepted(), (QList<QByteArray>{kRecord1, kRecord2, kRecord3}));
    QCOMPARE(rig.m_host.statusTexts(), (QStringList{" ", "Transferring 0%", "Transferring 39%", "Transferring 73%",
                                                    "FINISHED", "CLOSE", "SUCCESSFULL"}));
    // FINISHED and CLOSE are 1000 ms apart on the virtual clock, and the monitor restarts 2000 ms
    // after SUCCESSFULL.
    QCOMPARE(rig.m_host.m_statuses.at(5).m_atMs - rig.m_host.m_statuses.at(4).m_atMs, quint64(1000));
    QCOMPARE(rig.m_monitor.m_restartedAtMs - rig.m_host.m_statuses.at(6).m_atMs, quint64(2000));
    // The monitor stops before the file dialog and restarts only at the end; a success shows no
    // message.
    QCOMPARE(rig.m_events, (QStringList{"stop monitor", "dialog", "ask: Run Update!", "restart monitor"}));
    QCOMPARE(rig.m_host.m_questions.at(0).m_icon, UpdateHost::Icon::Warning);
    QCOMPARE(rig.m_uart.m_portOpen, 1u);
    QCOMPARE(rig.m_uart.m_adaptorState, 2);
    QCOMPARE(rig.m_uart.m_deviceState, 1);
    QCOMPARE(rig.m_uart.m_writePause, quint8(0));
    QCOMPARE(rig.m_updateDone, 1);
}

void TestExpansionUpdate::resendsARecordAnsweredWrongly()
{
    ExpansionModel unit;
    unit.records().wrongRepliesFor(2);
    UpdateRig rig(unit);
    rig.chooseFile(QStringLiteral("unit.hex"), kFile);

    UpdateExpansion(rig.context()).Run();

    // Two wrong answers send the first record three times, yet the loader starts only once.
    QCOMPARE(unit.records().received(), (QList<QByteArray>{kRecord1, kRecord1, kRecord1, kRecord2, kRecord3}));
    QCOMPARE(unit.records().accepted(), (QList<QByteArray>{kRecord1, kRecord2, kRecord3}));
    QCOMPARE(unit.loaderStarts(), 1);
    QCOMPARE(rig.m_updateDone, 1);
}

void TestExpansionUpdate::startsOverAfterAnUnansweredRecord()
{
    ExpansionModel unit;
    // The first record is acknowledged and the second gets no answer, which makes the procedure
    // start over with the entry sequence.
    unit.records().acknowledgeFor(1);
    unit.records().silentFor(1);
    UpdateRig rig(unit);
    rig.chooseFile(QStringLiteral("unit.hex"), kFile);

    UpdateExpansion(rig.context()).Run();

    QCOMPARE(rig.writes(), entryWrites() + QList<QByteArray>({kRecord1, kRecord2}) + entryWrites()
                               + QList<QByteArray>({kRecord1, kRecord2, kRecord3}));
    // The second entry sequence starts when the 1.5 s wait for an answer is
    // over; the first one's three 0xD6 were followed by 100 ms of quiet.
    QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite).at(7), quint64(100 + 1500));
    QCOMPARE(unit.loaderStarts(), 2);
    // Progress starts again from 0% on the second pass.
    QCOMPARE(rig.m_host.statusTexts().mid(1, 6), (QStringList{"Transferring 0%", "Transferring 39%", "Transferring 0%",
                                                              "Transferring 39%", "Transferring 73%", "FINISHED"}));
    QCOMPARE(rig.m_uart.m_deviceState, 1);
    QCOMPARE(rig.m_updateDone, 1);
}

void TestExpansionUpdate::givesUpAfterThreeNewStarts()
{
    ExpansionModel unit;
    // A unit that never acknowledges makes every pass fail at its first record.
    unit.records().setAcknowledging(false);
    UpdateRig rig(unit);
    rig.chooseFile(QStringLiteral("unit.hex"), kFile);

    UpdateExpansion(rig.context()).Run();

    // Four starts in all, the first and three new ones, each a full entry sequence.
    QCOMPARE(unit.loaderStarts(), 4);
    QCOMPARE(unit.commands(), kEntry.repeated(4));
    // Each start: 100 ms of quiet after the first three 0xD6, 1.5 s for an answer.
    QCOMPARE(rig.m_monitor.m_restartedAtMs, quint64(4 * (100 + 1500)));
    // Only one message, shown at the very end.
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, QStringLiteral("Update Error: Data transfer no ack!"));
    QVERIFY(rig.endedAsFailure());
}

// A blank line is no record: nothing goes out for it and no answer is awaited,
// where one could never come.
void TestExpansionUpdate::blankLinesAreSkipped()
{
    ExpansionModel unit;
    UpdateRig rig(unit);
    rig.chooseFile(QStringLiteral("unit.hex"), ":0300300002337A1E\n\n:00000001FF\n\n");

    UpdateExpansion(rig.context()).Run();

    QCOMPARE(rig.writes(), entryWrites() + QList<QByteArray>({kRecord1, kRecord3}));
    QCOMPARE(unit.loaderStarts(), 1);
    QCOMPARE(rig.m_host.statusTexts(),
             (QStringList{" ", "Transferring 0%", "Transferring 60%", "FINISHED", "CLOSE", "SUCCESSFULL"}));
    QVERIFY(rig.m_host.m_messages.isEmpty());
    QCOMPARE(rig.m_updateDone, 1);
}

void TestExpansionUpdate::failureEndings_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<quint64>("failedAtMs");

    const QString entry = QStringLiteral("Update Error: TX=0xd6, TX Timeover!");
    const QString start = QStringLiteral("Update Error: TX=0x31, TX Timeover!");
    const QString transfer = QStringLiteral("Update Error: Data transfer error!");
    const QString noAck = QStringLiteral("Update Error: Data transfer no ack!");
    // The first three 0xD6 are followed by 100 ms of quiet before the fourth;
    // a unit that is gone has nothing to wait for.
    QTest::newRow("0xD6 unanswered") << Fault::EntryUnanswered << entry << quint64(100 + 1000);
    // A wrong answer fails at once, so only the 100 ms of quiet has passed.
    QTest::newRow("0xD6 answered wrongly") << Fault::EntryAnsweredWrongly << entry << quint64(100);
    QTest::newRow("unit unplugged") << Fault::Unplugged << entry << quint64(0);
    // 0x31 waits 2000 ms for its answer, twice the 1000 ms of 0xD6.
    QTest::newRow("0x31 unanswered") << Fault::StartUnanswered << start << quint64(100 + 2000);
    QTest::newRow("0x31 answered wrongly") << Fault::StartAnsweredWrongly << start << quint64(100);
    // Faults met after the entry sequence still end at 100 ms, since no timed wait ran out.
    QTest::newRow("first write of a record fails") << Fault::RecordWriteFails << transfer << quint64(100);
    QTest::newRow("five wrong answers") << Fault::FiveWrongAnswers << noAck << quint64(100);
    QTest::newRow("write fails on a resend") << Fault::ResendWriteFails << noAck << quint64(100);
    QTest::newRow("file grows between the passes") << Fault::FileGrows
                                                   << QStringLiteral("Update Error: transfer bytes number error!") << quint64(100);
}

void TestExpansionUpdate::failureEndings()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(quint64, failedAtMs);

    ExpansionModel unit;
    UpdateRig rig(unit);
    const QString path = rig.chooseFile(QStringLiteral("unit.hex"), kFile);
    apply(fault, unit, rig, path);

    UpdateExpansion(rig.context()).Run();

    // Every fault ends the same way: one message, then the monitor's restart.
    QCOMPARE(rig.m_events, (QStringList{"stop monitor", "dialog", "ask: Run Update!", "message: " + message, "restart monitor"}));
    // Failure messages carry no icon, unlike the Error icon of the endings before sending.
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::None);
    QCOMPARE(rig.m_monitor.m_restartedAtMs, failedAtMs);
    QVERIFY(rig.endedAsFailure());
    QCOMPARE(rig.m_uart.m_writePause, quint8(0));
    QCOMPARE(rig.m_updateDone, 0);
    // Five wrong answers mean five sends of the first record and none of the second.
    if (fault == Fault::FiveWrongAnswers)
        QCOMPARE(unit.records().received(), QList<QByteArray>(5, kRecord1));
}

void TestExpansionUpdate::endsWithoutSending_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("asked");

    // A null path plays the cancelled dialog; it and a file that cannot be opened both end with
    // Read File Error! before any question.
    QTest::newRow("dialog cancelled") << QString() << QByteArray() << true << QStringLiteral("Read File Error!") << false;
    QTest::newRow("file cannot be opened") << QStringLiteral("missing/unit.hex") << QByteArray() << true
                                           << QStringLiteral("Read File Error!") << false;
    // Cancelling the question ends the run without any message.
    QTest::newRow("Run Update! cancelled") << QStringLiteral("unit.hex") << kFile << false << QString() << true;
    QTest::newRow("lower-case digit") << QStringLiteral("unit.hex") << QByteArray(":00000001FF\n:0300300002337a1E\n") << true
                                      << QStringLiteral("unit.hex: line 2, column 15: 'a' is not a hexadecimal digit (0-9, A-F). The file was not sent.")
                                      << false;
}

void TestExpansionUpdate::endsWithoutSending()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, confirm);
    QFETCH(QString, message);
    QFETCH(bool, asked);

    ExpansionModel unit;
    UpdateRig rig(unit);
    rig.offerFile(file, content);
    rig.m_host.m_confirm = confirm;

    UpdateExpansion(rig.context()).Run();

    // None of these endings touches the port, and the monitor runs again afterwards.
    QVERIFY(rig.portUntouched());
    QVERIFY(rig.m_monitor.m_running);
    QCOMPARE(rig.m_events.first(), QStringLiteral("stop monitor"));
    QCOMPARE(rig.m_events.last(), QStringLiteral("restart monitor"));
    QCOMPARE(rig.m_host.m_questions.size(), asked ? 1 : 0);
    // An empty expected message means none may be shown.
    if (message.isEmpty()) {
        QVERIFY(rig.m_host.m_messages.isEmpty());
        return;
    }
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, message);
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::Error);
}

void TestExpansionUpdate::fileGoneAfterTheEntrySequence()
{
    ExpansionModel unit;
    UpdateRig rig(unit);
    const QString path = rig.chooseFile(QStringLiteral("unit.hex"), kFile);
    // Removing the file while the question is open lets the entry sequence go out before the
    // second read fails.
    rig.m_host.m_whileConfirming = [path] { QFile::remove(path); };

    UpdateExpansion(rig.context()).Run();

    QCOMPARE(rig.writes(), entryWrites());
    QCOMPARE(rig.m_events.mid(3), (QStringList{"message: Read File Error!", "restart monitor"}));
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::Error);
    QCOMPARE(rig.m_uart.m_portOpen, 1u);
    QCOMPARE(rig.m_uart.m_adaptorState, 2);
    // The device state ends as 2 here, not the 1 a success leaves.
    QCOMPARE(rig.m_uart.m_deviceState, 2);
    QCOMPARE(rig.m_updateDone, 0);
}
