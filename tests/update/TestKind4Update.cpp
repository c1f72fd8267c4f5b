#include "TestKind4Update.h"

#include "UpdateRig.h"

#include "sim/AdaptorEcho.h"
#include "sim/Kind4Model.h"
#include "core/update/UpdateKind4.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

const QByteArray kFile = ":0300300002337A1E\r\n:02003300AABB66\r\n:00000001FF\r\n";
const QByteArray kRecord1 = hex("3A0300300002337A1E");
const QByteArray kRecord2 = hex("3A02003300AABB66");
const QByteArray kRecord3 = hex("3A00000001FF");

QList<QByteArray> entryWrites()
{
    return {hex("D6"), hex("D6"), hex("D6"), hex("D6"), hex("39"), hex("31")};
}

QList<QByteArray> closingWrites()
{
    return QList<QByteArray>(6, hex("D6"));
}

// A connected device of kind 4 behind the echoing adaptor.
struct Bench {
    Bench()
        : m_adaptor(std::make_unique<Kind4Model>())
        , m_device(*static_cast<Kind4Model *>(m_adaptor.device()))
        , m_rig(m_adaptor)
    {
        m_rig.m_uart.m_directUsb = 0;
    }

    void run() { UpdateKind4(m_rig.context()).Run(); }

    AdaptorEcho m_adaptor;
    Kind4Model &m_device;
    UpdateRig m_rig;
};

enum class Fault {
    Unplugged,
    D6Unanswered,
    Answered0x60To0x39,
    StartUnanswered,
    RecordWriteFails,
    ResendWriteFails,
    FileGrows,
};

void apply(Fault fault, Bench &bench, const QString &path)
{
    CommandReplies &commands = bench.m_device.commands();
    RecordReplies &records = bench.m_device.records();
    switch (fault) {
    case Fault::Unplugged:
        bench.m_rig.m_wire.unplug();
        break;
    case Fault::D6Unanswered:
        commands.silentFor(0xD6, CommandReplies::kAlways);
        break;
    case Fault::Answered0x60To0x39:
        commands.wrongRepliesFor(0x39, 1, 0x60);
        break;
    case Fault::StartUnanswered:
        commands.silentFor(0x31, CommandReplies::kAlways);
        break;
    case Fault::RecordWriteFails:
        records.unplugAfter(1);
        break;
    case Fault::ResendWriteFails:
        records.silentFor(1);
        records.unplugAfter(1);
        break;
    case Fault::FileGrows:
        bench.m_rig.m_host.m_whileConfirming = [path] {
            QFile file(path);
            if (file.open(QIODevice::Append))
                file.write(":00000001FF\r\n");
        };
        break;
    }
}
}
Q_DECLARE_METATYPE(Fault)

void TestKind4Update::sendsEntrySequenceRecordsAndClosing_data()
{
    QTest::addColumn<quint8>("answer");

    QTest::newRow("records answered 0x01") << quint8(0x01);
    QTest::newRow("records answered 0x00: any answer will do") << quint8(0x00);
}

void TestKind4Update::sendsEntrySequenceRecordsAndClosing()
{
    QFETCH(quint8, answer);

    Bench bench;
    bench.m_device.setRecordAnswer(answer);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.lmt"), kFile);

    bench.run();

    QCOMPARE(rig.m_host.m_dialogs, QStringList{"config Files (*.lmt)|*.lmt / *.lmt"});
    QCOMPARE(rig.writes(), entryWrites() + QList<QByteArray>({kRecord1, kRecord2, kRecord3}) + closingWrites());
    QCOMPARE(bench.m_device.records().received(), (QList<QByteArray>{kRecord1, kRecord2, kRecord3}));
    QCOMPARE(rig.m_host.statusTexts(), (QStringList{" ", "Transferring 0%", "Transferring 39%", "Transferring 73%",
                                                    "FINISHED", "SUCCESSFULL"}));
    QCOMPARE(rig.m_host.m_statuses.at(5).m_atMs - rig.m_host.m_statuses.at(4).m_atMs, quint64(1000));
    QCOMPARE(rig.m_monitor.m_restartedAtMs - rig.m_host.m_statuses.at(5).m_atMs, quint64(2000));
    // The monitor's timer is left running; the success ending sets it again.
    QCOMPARE(rig.m_events, (QStringList{"dialog", "ask: Run Update!", "restart monitor"}));
    QCOMPARE(rig.m_uart.m_portOpen, 1u);
    QCOMPARE(rig.m_uart.m_adaptorState, 2);
    QCOMPARE(rig.m_uart.m_deviceState, 1);
    QCOMPARE(rig.m_updateDone, 1);
    QCOMPARE(rig.m_uart.m_writePause, quint8(0));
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

    Bench bench;
    RecordReplies &records = bench.m_device.records();
    for (int i = 0; i < 3; ++i) {
        records.silentFor(1);
        records.acknowledgeFor(1);
    }
    records.silentFor(missingAfterFirstThree);
    UpdateRig &rig = bench.m_rig;
    const QByteArray record4 = ":01004000556A";
    rig.chooseFile(QStringLiteral("fw.lmt"), kFile + record4);

    bench.run();

    const QByteArray sent4 = hex("3A01004000556A");
    QCOMPARE(records.received(), (QList<QByteArray>{kRecord1, kRecord1, kRecord2, kRecord2, kRecord3, kRecord3}
                                  + QList<QByteArray>(fourthSends, sent4)));
    QCOMPARE(rig.m_host.m_messages.size(), message.isEmpty() ? 0 : 1);
    if (message.isEmpty()) {
        QCOMPARE(rig.m_updateDone, 1);
        return;
    }
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, message);
    QCOMPARE(rig.m_monitor.m_restartedAtMs, quint64(100 + 5 * 2000));
    QVERIFY(rig.endedAsFailure());
}

void TestKind4Update::failureEndings_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<quint64>("failedAtMs");

    const QString entry = QStringLiteral("Update Error: TX=0xd6, TX Timeover!");
    // The first three 0xD6 are followed by 100 ms of quiet before the fourth;
    // a device that is gone has nothing to wait for.
    QTest::newRow("0xD6 not sent") << Fault::Unplugged << entry << quint64(0);
    QTest::newRow("0xD6 unanswered") << Fault::D6Unanswered << entry << quint64(100 + 1000);
    QTest::newRow("0x39 answered 0x60") << Fault::Answered0x60To0x39 << QStringLiteral("Update Error: TX=0x39, TX Timeover!")
                                        << quint64(100);
    QTest::newRow("0x31 unanswered") << Fault::StartUnanswered << QStringLiteral("Update Error: TX=0x31, TX Timeover!")
                                     << quint64(100 + 1000);
    QTest::newRow("first write of a record fails") << Fault::RecordWriteFails
                                                   << QStringLiteral("Update Error: Data transfer error!") << quint64(100);
    QTest::newRow("write fails on a resend") << Fault::ResendWriteFails
                                             << QStringLiteral("Update Error: Data transfer no ack!") << quint64(100 + 2000);
    QTest::newRow("file grows between the passes")
        << Fault::FileGrows << QStringLiteral("Update Error: transfer bytes number error!") << quint64(100);
}

void TestKind4Update::failureEndings()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(quint64, failedAtMs);

    Bench bench;
    UpdateRig &rig = bench.m_rig;
    const QString path = rig.chooseFile(QStringLiteral("fw.lmt"), kFile);
    apply(fault, bench, path);

    bench.run();

    QCOMPARE(rig.m_events, (QStringList{"dialog", "ask: Run Update!", "message: " + message, "restart monitor"}));
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::None);
    QCOMPARE(rig.m_monitor.m_restartedAtMs, failedAtMs);
    QVERIFY(rig.endedAsFailure());
    QCOMPARE(rig.m_updateDone, 0);
}

void TestKind4Update::closingReadsOneMoreByteAfter0xD7_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint64>("closingMs");
    QTest::addColumn<int>("reads");

    // The echo, the reply and, after 0xD7, one more byte.
    QTest::newRow("0xD7 and a byte") << hex("D700") << quint64(0) << 3;
    QTest::newRow("0xD7 alone: the extra read waits 10 ms") << hex("D7") << quint64(6 * 10) << 3;
    QTest::newRow("0xD1 and a byte: no extra read") << hex("D100") << quint64(0) << 2;
    QTest::newRow("no reply: 500 ms each") << QByteArray() << quint64(6 * 500) << 2;
}

void TestKind4Update::closingReadsOneMoreByteAfter0xD7()
{
    QFETCH(QByteArray, reply);
    QFETCH(quint64, closingMs);
    QFETCH(int, reads);

    Bench bench;
    bench.m_device.setClosingReply(reply);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.lmt"), kFile);

    bench.run();

    const QVector<MemoryWire::Event> &trace = rig.m_wire.trace();
    const QVector<quint64> writes = rig.m_wire.timesOf(MemoryWire::Event::HostWrite);
    int readsAfterLastWrite = 0;
    for (int i = trace.size() - 1; trace.at(i).type != MemoryWire::Event::HostWrite; --i)
        readsAfterLastWrite += trace.at(i).type == MemoryWire::Event::HostRead ? 1 : 0;
    QCOMPARE(readsAfterLastWrite, reads);
    QCOMPARE(rig.m_host.m_statuses.last().m_atMs - writes.at(writes.size() - 6), closingMs);
    QCOMPARE(writes.at(writes.size() - 6) - rig.m_host.m_statuses.at(4).m_atMs, quint64(1000));
    QCOMPARE(rig.m_updateDone, 1);
}

void TestKind4Update::blankLinesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<QStringList>("statuses");

    // The first record misses four answers, all the transfer bears, and goes
    // out five times: blank lines, awaited, would each have used up one more.
    QTest::newRow("blank lines between records and at the end")
        << QByteArray(":0300300002337A1E\n\n\n:00000001FF\n\n") << (QList<QByteArray>(5, kRecord1) << kRecord3)
        << QStringList{" ", "Transferring 0%", "Transferring 60%", "FINISHED", "SUCCESSFULL"};
    QTest::newRow("only blank lines: nothing to send") << QByteArray("\n\n") << QList<QByteArray>{}
                                                       << QStringList{" ", "FINISHED", "SUCCESSFULL"};
}

// A blank line is no record: nothing goes out for it and no answer is awaited.
void TestKind4Update::blankLinesAreSkipped()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, records);
    QFETCH(QStringList, statuses);

    Bench bench;
    bench.m_device.records().silentFor(4);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.lmt"), file);

    bench.run();

    QCOMPARE(rig.writes(), entryWrites() + records + closingWrites());
    QCOMPARE(rig.m_host.statusTexts(), statuses);
    QVERIFY(rig.m_host.m_messages.isEmpty());
    QCOMPARE(rig.m_updateDone, 1);
}

void TestKind4Update::endsWithoutSending_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("message");

    QTest::newRow("dialog cancelled") << QString() << QByteArray() << true << QStringLiteral("Read File Error!");
    QTest::newRow("file cannot be opened") << QStringLiteral("missing/fw.lmt") << QByteArray() << true
                                           << QStringLiteral("Read File Error!");
    QTest::newRow("Run Update! cancelled") << QStringLiteral("fw.lmt") << kFile << false << QString();
    QTest::newRow("lower-case digit")
        << QStringLiteral("fw.lmt") << QByteArray(":00000001FF\n:0300300002337a1E\n") << true
        << QStringLiteral("fw.lmt: line 2, column 15: 'a' is not a hexadecimal digit (0-9, A-F). The file was not sent.");
    QTest::newRow("record longer than the echo buffer")
        << QStringLiteral("fw.lmt") << QByteArray(":00\n:" + QByteArray(500, '0')) << true
        << QStringLiteral("fw.lmt: line 2: its record is 251 bytes long; at most 250 can be sent. The file was not sent.");
}

void TestKind4Update::endsWithoutSending()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, confirm);
    QFETCH(QString, message);

    Bench bench;
    UpdateRig &rig = bench.m_rig;
    rig.offerFile(file, content);
    rig.m_host.m_confirm = confirm;

    bench.run();

    QVERIFY(rig.portUntouched());
    QVERIFY(rig.m_monitor.m_running);
    QCOMPARE(rig.m_host.m_questions.size(), message.isEmpty() ? 1 : 0);
    QStringList events{"dialog"};
    events << (message.isEmpty() ? QStringLiteral("ask: Run Update!") : "message: " + message);
    QCOMPARE(rig.m_events, events);
    if (!message.isEmpty())
        QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::Error);
}

void TestKind4Update::fileGoneAfterTheEntrySequence()
{
    Bench bench;
    UpdateRig &rig = bench.m_rig;
    const QString path = rig.chooseFile(QStringLiteral("fw.lmt"), kFile);
    rig.m_host.m_whileConfirming = [path] { QFile::remove(path); };

    bench.run();

    QCOMPARE(rig.writes(), entryWrites());
    QCOMPARE(rig.m_events, (QStringList{"dialog", "ask: Run Update!", "message: Read File Error!"}));
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::Error);
    QCOMPARE(rig.m_uart.m_portOpen, 1u);
    QCOMPARE(rig.m_uart.m_adaptorState, 2);
    QCOMPARE(rig.m_uart.m_deviceState, 2);
    QCOMPARE(rig.m_updateDone, 0);
}
