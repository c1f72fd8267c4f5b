/*
 * Drives UpdateKinds1And3 against a Kinds1And3Model behind an AdaptorEcho, over the UpdateRig's
 * in-memory wire and virtual clock. It checks what the host wrote, what the model received and
 * accepted, the status texts, messages, events and timings. Each test builds a Bench, has the rig
 * offer a file and may inject a Fault through apply before running the update to its end. The
 * helpers only read the wire's recorded trace after the run. Faults and expected values arrive
 * through QTest data columns, which is why Fault is declared as a metatype.
 */
#include "TestKinds1And3Update.h"

#include "UpdateRig.h"

#include "core/serial/SerialPort.h"
#include "sim/AdaptorEcho.h"
#include "sim/Kinds1And3Model.h"
#include "core/update/UpdateKinds1And3.h"

#include <QTest>

#include <memory>

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so expected bytes can be written
// as plain digit strings.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Two blocks: 00 03 AA BB CC and 00 01 DD.
const QByteArray kImageFile = "0003AABBCC0001DD";
const QByteArray kBlock1 = hex("0003AABBCC");
const QByteArray kBlock2 = hex("0001DD");

// Three 0xD6 wake-ups, the 0xD7, then the opening 0xD6; index 3 is the 0xD7, where
// Fault::GoneBeforeD7 takes the device away.
QList<QByteArray> entryWrites()
{
    return {hex("D6"), hex("D6"), hex("D6"), hex("D7"), hex("D6")};
}

// Six 0xD4 closing commands, each its own one-byte write.
QList<QByteArray> closingWrites()
{
    return QList<QByteArray>(6, hex("D4"));
}

// A connected device of kind 1 or 3 behind the echoing adaptor.
struct Bench {
    // Members are built in declaration order: the adaptor takes ownership of the model, m_device
    // then binds to it through device(), and the rig is built over the adaptor last. Declaring
    // m_device or m_rig above m_adaptor would bind them to an unbuilt object.
    explicit Bench(int kind = 1)
        : m_kind(kind)
        , m_adaptor(std::make_unique<Kinds1And3Model>(kind))
        , m_device(*static_cast<Kinds1And3Model *>(m_adaptor.device()))
        , m_rig(m_adaptor)
    {
        m_rig.m_uart.m_directUsb = 0;
    }

    // A fresh UpdateKinds1And3 for m_kind on the rig's context each time; the tests read the rig's
    // records once Run returns.
    void run() { UpdateKinds1And3(m_rig.context(), m_kind).Run(); }

    // The times at which the host wrote command.
    QVector<quint64> timesOfCommand(quint8 command) const
    {
        QVector<quint64> times;
        // Only one-byte host writes equal to command count, so a block that merely starts with
        // that byte is never taken for it.
        for (const MemoryWire::Event &event : m_rig.m_wire.trace())
            if (event.type == MemoryWire::Event::HostWrite && event.bytes == QByteArray(1, char(command)))
                times << event.atMs;
        return times;
    }

    int m_kind;
    AdaptorEcho m_adaptor;
    // Refers to the model owned by m_adaptor, so it is valid only as long as the Bench.
    Kinds1And3Model &m_device;
    UpdateRig m_rig;
};

// The reads the host made after each write of command, one count per write.
QVector<int> readsAfterEachWriteOf(const MemoryWire &wire, quint8 command)
{
    QVector<int> counts;
    bool counting = false;
    for (const MemoryWire::Event &event : wire.trace()) {
        if (event.type == MemoryWire::Event::HostWrite) {
            // Every host write resets counting, so reads after a block or another command never
            // add to the previous count; e.g. D4, read, read, D6, read, D4, read gives {2, 1}.
            counting = event.bytes == QByteArray(1, char(command));
            if (counting)
                counts << 0;
        } else if (event.type == MemoryWire::Event::HostRead && counting) {
            // counts.last() exists whenever counting is true, since counting is set only together
            // with appending a 0.
            ++counts.last();
        }
    }
    return counts;
}

// Where the host's nth write (counted from 0) sits in the wire's trace.
int traceIndexOfWrite(const MemoryWire &wire, int write)
{
    int writes = 0;
    for (int i = 0; i < wire.trace().size(); ++i) {
        // writes++ compares the count before this write, so write 0 is the first host write; -1
        // comes back when the trace holds write or fewer writes.
        if (wire.trace().at(i).type == MemoryWire::Event::HostWrite && writes++ == write)
            return i;
    }
    return -1;
}

// Each value is one departure from the model's default replies, set up by apply before the run.
enum class Fault {
    None,
    Unplugged,
    GoneBeforeD7,
    D7NeverAnswered,
    D7AnsweredOnTheFifthRetry,
    OpeningD6NeverAnswered,
    AnswersLateButInTime,
    BlockWriteFails,
    BlockUnanswered,
    CrcError,
    FourRefusals,
};

// Must be called before Bench::run, since the scripted replies are consumed as the update sends.
void apply(Fault fault, Bench &bench)
{
    CommandReplies &commands = bench.m_device.commands();
    RecordReplies &blocks = bench.m_device.blocks();
    switch (fault) {
    case Fault::None:
        break;
    case Fault::Unplugged:
        // Unplugged from the start, so even the first 0xD6 cannot be written.
        bench.m_rig.m_wire.unplug();
        break;
    case Fault::GoneBeforeD7:
        commands.unplugAt(3);
        break;
    case Fault::D7NeverAnswered:
        // kAlways leaves every 0xD7 unanswered, so all seven tries run out.
        commands.silentFor(0xD7, CommandReplies::kAlways);
        break;
    case Fault::D7AnsweredOnTheFifthRetry:
        // The first five sends of 0xD7 get no reply; the sixth, the fifth retry, is answered.
        commands.silentFor(0xD7, 5);
        break;
    case Fault::OpeningD6NeverAnswered:
        // The three wake-ups are answered so that only the opening 0xD6, sent after 0xD7, lacks
        // its 0xD7 reply.
        commands.answerFor(0xD6, 3);
        commands.silentFor(0xD6, CommandReplies::kAlways);
        break;
    case Fault::AnswersLateButInTime:
        // 900 ms stays below the 1000 ms first wait for 0xD7 and the 1500 ms for the opening 0xD6,
        // so every entry command still succeeds on its first try.
        bench.m_device.setReplyDelay(900);
        break;
    case Fault::BlockWriteFails:
        blocks.unplugAfter(0);
        break;
    case Fault::BlockUnanswered:
        blocks.silentFor(1);
        break;
    case Fault::CrcError:
        // A single CRC-error reply to block 1 already ends the update, without a resend.
        blocks.wrongRepliesFor(1, Kinds1And3Model::kCrcError);
        break;
    case Fault::FourRefusals:
        // Four refusals of block 1, one more than a block may have, as resendsABlockNotAccepted
        // shows three are borne.
        blocks.wrongRepliesFor(4, 0x13);
        break;
    }
}
}
// QTest::addColumn and QFETCH need Fault registered as a metatype, and the macro must stand at
// global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Fault)

void TestKinds1And3Update::sendsEntrySequenceBlocksAndClosing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<quint64>("writePauseMs");

    QTest::newRow("kind 1") << 1 << "config Files (*.pkc)|*.pkc / *.pkc" << quint64(0);
    QTest::newRow("kind 3 holds each block write") << 3 << "config Files (*.lmt)|*.lmt / *.lmt" << quint64(500);
}

void TestKinds1And3Update::sendsEntrySequenceBlocksAndClosing()
{
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    QFETCH(quint64, writePauseMs);

    Bench bench(kind);
    UpdateRig &rig = bench.m_rig;
    // A name without extension still goes through; the dialog filter checked below depends only on
    // the kind.
    rig.chooseFile(QStringLiteral("fw"), kImageFile);

    bench.run();

    QCOMPARE(rig.m_host.m_dialogs, QStringList{dialog});
    QCOMPARE(rig.writes(), entryWrites() + QList<QByteArray>({kBlock1, kBlock2}) + closingWrites());
    QCOMPARE(bench.m_device.blocks().accepted(), (QList<QByteArray>{kBlock1, kBlock2}));
    // The second block follows the first one's acknowledgement, read after the pause.
    const QVector<quint64> writes = rig.m_wire.timesOf(MemoryWire::Event::HostWrite);
    // Host writes 0 to 4 are the entry sequence, so 5 and 6 are the two blocks.
    QCOMPARE(writes.at(6) - writes.at(5), writePauseMs);
    // 100 percent is never shown: the finished text follows the last block.
    QCOMPARE(rig.m_host.statusTexts(),
             (QStringList{" ", "Transferring 0%", "Transferring 62%", "FINISHED", "CLOSE", "SUCCESSFULL"}));
    // Statuses 3 and 4 are FINISHED and CLOSE. The 62 above is block 2's start, image byte 5 of 8,
    // i.e. 62.5 shown as a whole number.
    QCOMPARE(rig.m_host.m_statuses.at(4).m_atMs - rig.m_host.m_statuses.at(3).m_atMs, quint64(1000));
    QCOMPARE(rig.m_monitor.m_restartedAtMs - rig.m_host.m_statuses.at(5).m_atMs, quint64(2000));
    // The monitor is stopped only after the dialog and the Run Update! question, and restarted at
    // the end.
    QCOMPARE(rig.m_events, (QStringList{"dialog", "ask: Run Update!", "stop monitor", "restart monitor"}));
    QCOMPARE(rig.m_uart.m_portOpen, 1u);
    QCOMPARE(rig.m_uart.m_adaptorState, 2);
    QCOMPARE(rig.m_uart.m_deviceState, 1);
    QCOMPARE(rig.m_updateDone, 1);
    // Kind 3 leaves the pause flag at 1, kind 1 at 0.
    QCOMPARE(rig.m_uart.m_writePause, quint8(kind == 3 ? 1 : 0));
}

// sentAtMs lists when each try went out; each try waits its own reply time before the next. For
// the 0xD7 row: 0, then +1000, +1500, +2000, +500, +2000, +500, and the seventh try's 500 ms wait
// ends at 8000, when the monitor restarts.
void TestKinds1And3Update::entryCommandsAreTriedSevenTimes_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<quint8>("command");
    QTest::addColumn<QVector<quint64>>("sentAtMs");
    QTest::addColumn<QString>("message");
    // When the failure ending restarts the monitor or, without a failure, the first block goes out.
    QTest::addColumn<quint64>("atMs");

    // Reply waits of 1000, 1500, 2000, 500, 2000, 500 and 500 ms.
    QTest::newRow("0xD7 never answered 0xD8")
        << Fault::D7NeverAnswered << quint8(0xD7) << QVector<quint64>{0, 1000, 2500, 4500, 5000, 7000, 7500}
        << QStringLiteral("Update Error: TX=0xd7, RX!=0xd8!") << quint64(8000);
    // Tries follow the 0xD7 row's times; the sixth, at 7000, is answered at once, so the first
    // block also goes out at 7000.
    QTest::newRow("0xD8 on the fifth retry") << Fault::D7AnsweredOnTheFifthRetry << quint8(0xD7)
                                             << QVector<quint64>{0, 1000, 2500, 4500, 5000, 7000} << QString()
                                             << quint64(7000);
    // Three wake-ups, then reply waits of 1500, 1500, 2000, 500, 2000, 500 and 500 ms.
    QTest::newRow("opening 0xD6 never answered 0xD7")
        << Fault::OpeningD6NeverAnswered << quint8(0xD6) << QVector<quint64>{0, 0, 0, 0, 1500, 3000, 5000, 5500, 7500, 8000}
        << QStringLiteral("Update Error: TX=0xd6, RX!=0xd7!") << quint64(8500);
    // Each of the five entry commands waits 900 ms for its reply.
    QTest::newRow("answers late but in time") << Fault::AnswersLateButInTime << quint8(0xD7) << QVector<quint64>{2700}
                                              << QString() << quint64(5 * 900);
}

void TestKinds1And3Update::entryCommandsAreTriedSevenTimes()
{
    QFETCH(Fault, fault);
    QFETCH(quint8, command);
    QFETCH(QVector<quint64>, sentAtMs);
    QFETCH(QString, message);
    QFETCH(quint64, atMs);

    Bench bench;
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.pkc"), kImageFile);
    apply(fault, bench);

    bench.run();

    // Wake-ups count too, which is why the 0xD6 row starts with four zeros: three answered
    // wake-ups and the first opening try.
    QCOMPARE(bench.timesOfCommand(command), sentAtMs);
    if (message.isEmpty()) {
        QCOMPARE(bench.m_device.blocks().accepted(), (QList<QByteArray>{kBlock1, kBlock2}));
        // rig.writes() and the host-write times are in the same order, so the block's index in one
        // picks its time in the other.
        QCOMPARE(rig.m_wire.timesOf(MemoryWire::Event::HostWrite).at(rig.writes().indexOf(kBlock1)), atMs);
        QCOMPARE(rig.m_updateDone, 1);
        return;
    }
    // A failed entry leaves the model without any block.
    QVERIFY(bench.m_device.blocks().received().isEmpty());
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, message);
    QCOMPARE(rig.m_monitor.m_restartedAtMs, atMs);
    QVERIFY(rig.endedAsFailure());
}

void TestKinds1And3Update::resendsABlockNotAccepted()
{
    Bench bench;
    RecordReplies &blocks = bench.m_device.blocks();
    // Block 1 is refused twice and accepted on its third send; block 2 is refused three times and
    // accepted on its fourth, so refusals are counted per block, not over the transfer.
    blocks.wrongRepliesFor(2, 0x13);
    blocks.acknowledgeFor(1);
    blocks.wrongRepliesFor(3, 0x13);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.pkc"), kImageFile);

    bench.run();

    // The second block may be refused three times again: its tries start from 0.
    QCOMPARE(blocks.received(), (QList<QByteArray>{kBlock1, kBlock1, kBlock1, kBlock2, kBlock2, kBlock2, kBlock2}));
    QCOMPARE(blocks.accepted(), (QList<QByteArray>{kBlock1, kBlock2}));
    // Index 0 is the blank first status; a Transferring status is shown for each send, so resends
    // repeat the percentage.
    QCOMPARE(rig.m_host.statusTexts().mid(1, 7),
             (QStringList{"Transferring 0%", "Transferring 0%", "Transferring 0%", "Transferring 62%", "Transferring 62%",
                          "Transferring 62%", "Transferring 62%"}));
    QCOMPARE(rig.m_updateDone, 1);
}

void TestKinds1And3Update::failureEndings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<quint64>("failedAtMs");
    QTest::addColumn<int>("blocksReceived");

    // failedAtMs is when the monitor restarts: 0 where the failure is known at once, 2000 where a
    // block's reply is awaited in vain, and 500 + 2000 for kind 3, whose block write is held 500
    // ms first.
    const QString noAck = QStringLiteral("Update Error: Data transfer no ack!");
    QTest::newRow("0xD6 not sent") << 1 << Fault::Unplugged << QStringLiteral("Update Error: TX=0xd6, TX Timeover!")
                                   << quint64(0) << 0;
    QTest::newRow("0xD7 not sent") << 1 << Fault::GoneBeforeD7 << QStringLiteral("Update Error: TX=0xd7, TX Timeover!")
                                   << quint64(0) << 0;
    QTest::newRow("block not written") << 1 << Fault::BlockWriteFails
                                       << QStringLiteral("Update Error: Data transfer error!") << quint64(0) << 0;
    QTest::newRow("no acknowledgement, no resend") << 1 << Fault::BlockUnanswered << noAck << quint64(2000) << 1;
    QTest::newRow("kind 3: no acknowledgement") << 3 << Fault::BlockUnanswered << noAck << quint64(500 + 2000) << 1;
    QTest::newRow("CRC error at once") << 1 << Fault::CrcError << QStringLiteral("Update Error: Data transfer crc error!")
                                       << quint64(0) << 1;
    QTest::newRow("fourth send refused") << 1 << Fault::FourRefusals
                                         << QStringLiteral("Update Error: repeat Data transfer over four time!")
                                         << quint64(0) << 4;
}

void TestKinds1And3Update::failureEndings()
{
    QFETCH(int, kind);
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(quint64, failedAtMs);
    QFETCH(int, blocksReceived);

    Bench bench(kind);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw"), kImageFile);
    apply(fault, bench);

    bench.run();

    QCOMPARE(rig.m_events,
             (QStringList{"dialog", "ask: Run Update!", "stop monitor", "message: " + message, "restart monitor"}));
    // Failure messages carry no icon, unlike the file errors of endsWithoutSending, which use
    // Icon::Error.
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::None);
    QCOMPARE(rig.m_monitor.m_restartedAtMs, failedAtMs);
    // Every received block is block 1: no failure here gets as far as block 2.
    QCOMPARE(bench.m_device.blocks().received(), QList<QByteArray>(blocksReceived, kBlock1));
    QVERIFY(rig.endedAsFailure());
    // The rig's done count stays 0 on every failure ending.
    QCOMPARE(rig.m_updateDone, 0);
}

void TestKinds1And3Update::closingReadsOneMoreByteAfterSomeReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("reads");
    QTest::addColumn<quint64>("closingMs");

    // The echo, the reply and, after 0xD1, 0xD5 or 0xD6, one more byte.
    QTest::newRow("0xD1 and a byte") << hex("D100") << 3 << quint64(0);
    QTest::newRow("0xD5 and a byte") << hex("D500") << 3 << quint64(0);
    QTest::newRow("0xD6 alone: the extra read waits 10 ms") << hex("D6") << 3 << quint64(6 * 10);
    // No extra read after 0xD7, even though a byte follows it.
    QTest::newRow("0xD7 and a byte: no extra read") << hex("D700") << 2 << quint64(0);
    QTest::newRow("no reply: 500 ms each") << QByteArray() << 2 << quint64(6 * 500);
}

void TestKinds1And3Update::closingReadsOneMoreByteAfterSomeReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, reads);
    QFETCH(quint64, closingMs);

    Bench bench;
    // The model gives this reply to each closing command.
    bench.m_device.setClosingReply(reply);
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.pkc"), kImageFile);

    bench.run();

    QCOMPARE(readsAfterEachWriteOf(rig.m_wire, 0xD4), QVector<int>(6, reads));
    // The port is cleared after the pause that follows the finished text, just
    // before the first closing command clears its receive queue.
    const int firstClosing = traceIndexOfWrite(rig.m_wire, rig.writes().size() - 6);
    const MemoryWire::Event &cleared = rig.m_wire.trace().at(firstClosing - 2);
    QCOMPARE(cleared.type, MemoryWire::Event::Purge);
    QCOMPARE(cleared.value, int(SerialPort::PurgeAll));
    // 1000 ms after FINISHED, status 3.
    QCOMPARE(cleared.atMs - rig.m_host.m_statuses.at(3).m_atMs, quint64(1000));
    // Status 5 is SUCCESSFULL, so the difference is all six closing exchanges together.
    QCOMPARE(rig.m_host.m_statuses.at(5).m_atMs - bench.timesOfCommand(0xD4).first(), closingMs);
    QCOMPARE(rig.m_updateDone, 1);
}

void TestKinds1And3Update::emptyImageGoesFromEntryToClosing()
{
    Bench bench;
    UpdateRig &rig = bench.m_rig;
    rig.chooseFile(QStringLiteral("fw.pkc"), QByteArray());

    bench.run();

    QCOMPARE(rig.writes(), entryWrites() + closingWrites());
    // An empty file gives no blocks, so no Transferring status appears and closing follows the
    // entry sequence directly.
    QCOMPARE(rig.m_host.statusTexts(), (QStringList{" ", "FINISHED", "CLOSE", "SUCCESSFULL"}));
    QCOMPARE(rig.m_updateDone, 1);
}

void TestKinds1And3Update::endsWithoutSending_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("message");

    // An empty message means the user declined the question and nothing is shown.
    const QString notSent = QStringLiteral(" The file was not sent.");
    QTest::newRow("dialog cancelled") << QString() << QByteArray() << true << QStringLiteral("Read File Error!");
    QTest::newRow("file cannot be opened") << QStringLiteral("missing/fw.pkc") << QByteArray() << true
                                           << QStringLiteral("Read File Error!");
    QTest::newRow("Run Update! cancelled") << QStringLiteral("fw.pkc") << kImageFile << false << QString();
    // 'c' follows the eight digits 0003AABB, so it sits at column 9.
    QTest::newRow("lower-case digit") << QStringLiteral("fw.pkc") << QByteArray("0003AABBcc0001DD") << true
                                      << "fw.pkc: line 1, column 9: 'c' is not a hexadecimal digit (0-9, A-F)." + notSent;
    // Ten digits precede the CR, putting the line end at column 11.
    QTest::newRow("line breaks between the digits")
        << QStringLiteral("fw.pkc") << QByteArray("0003AABBCC\r\n0001DD\r\n") << true
        << "fw.pkc: line 1, column 11: a line end is not a hexadecimal digit (0-9, A-F)." + notSent;
    // 2 × 65536 + 2 digits decode to 65537 bytes, one over the limit.
    QTest::newRow("over 65536 bytes") << QStringLiteral("fw.pkc") << QByteArray(2 * 65536 + 2, '0') << true
                                      << "fw.pkc: the image is longer than 65536 bytes." + notSent;
    // Block 1 takes image bytes 0 to 4; block 2 at byte 5, column 2 × 5 + 1 = 11, declares 5
    // bytes, 7 with its field, but only 00 05 DD, 3 bytes, remain.
    QTest::newRow("block runs past the end")
        << QStringLiteral("fw.pkc") << QByteArray("0003AABBCC0005DD") << true
        << "fw.pkc: line 1, column 11: the block at image byte 5 declares 7 bytes with its length field, but only 3 bytes of image are left." + notSent;
    // After block 1 only the single byte 00 is left, half a length field.
    QTest::newRow("blocks do not fill the image")
        << QStringLiteral("fw.pkc") << QByteArray("0003AABBCC00") << true
        << "fw.pkc: line 1, column 11: the block at image byte 5 has only one byte of its 2-byte length field before the image ends." + notSent;
    // 0x00F9 is 249; with the two-byte field the block is 251 bytes, one over the 250 allowed.
    QTest::newRow("block longer than the echo buffer")
        << QStringLiteral("fw.pkc") << QByteArray("00F9" + QByteArray(2 * 249, 'A')) << true
        << "fw.pkc: line 1, column 1: the block at image byte 0 is 251 bytes long with its length field; at most 250 can be sent." + notSent;
}

void TestKinds1And3Update::endsWithoutSending()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, confirm);
    QFETCH(QString, message);

    Bench bench;
    UpdateRig &rig = bench.m_rig;
    rig.offerFile(file, content);
    // The answer given to the Run Update! question.
    rig.m_host.m_confirm = confirm;

    bench.run();

    // Each of these endings comes before the port is opened.
    QVERIFY(rig.portUntouched());
    // The monitor runs on: it is stopped only once the user has confirmed.
    QVERIFY(!rig.m_events.contains(QStringLiteral("stop monitor")));
    // File errors end the update before the question; only the declined row asks it.
    QCOMPARE(rig.m_host.m_questions.size(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(rig.m_host.m_messages.isEmpty());
        return;
    }
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, message);
    QCOMPARE(rig.m_host.m_messages.at(0).m_icon, UpdateHost::Icon::Error);
}
