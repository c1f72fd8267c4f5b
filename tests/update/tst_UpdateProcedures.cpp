/*
 * Drives each device kind's update procedure end to end on a KindBench, whose rig records the
 * host's dialogs, questions, messages and statuses, the wire's writes and reads, and the simulated
 * clock. Each data function builds rows per kind. Its test function fetches a row, applies any
 * Setup callback to the bench before bench.run(), then compares the rig's records with the row.
 * Helpers in the anonymous namespace rebuild the expected entry and closing writes and the event
 * sequence of a failure for each protocol. Two more walk the wire's trace, one counting reads
 * after each of the last writes and one finding where a given write sits.
 */
#include "tst_UpdateProcedures.h"

#include "KindBench.h"
#include "support/HexBytes.h"
#include "support/UpdateFiles.h"

#include "core/serial/SerialPort.h"
#include "core/update/UpdateFailureText.h"
#include "sim/ExpansionModel.h"
#include "sim/Kind4Model.h"
#include "sim/Kinds1And3Model.h"
#include "sim/ProgramCardModel.h"

#include <QFile>
#include <QTest>

#include <functional>

namespace {
// Lets expected writes be written as hex text: each text becomes one byte array, in the given
// order.
QList<QByteArray> hexes(std::initializer_list<const char *> texts)
{
    QList<QByteArray> list;
    for (const char *text : texts)
        list << hex(text);
    return list;
}

using Protocol = KindBench::Protocol;

// What each kind writes before its first unit and after its last.
QList<QByteArray> entryWrites(int kind)
{
    // Kinds sharing a protocol share their entry writes, so kinds 1 and 3 both expect the same
    // five commands. The list must match rig.writes() exactly, in order.
    switch (KindBench::protocolOf(kind)) {
    case Protocol::Kinds1And3:
        return hexes({"D6", "D6", "D6", "D7", "D6"});
    case Protocol::Kind4:
        return hexes({"D6", "D6", "D6", "D6", "39", "31"});
    case Protocol::Expansion:
        return hexes({"D6", "D6", "D6", "D6", "31"});
    case Protocol::ProgramCard:
        // The program card sends its records with no entry commands, so it falls through to the
        // empty list.
        break;
    }
    return {};
}

// Expects six copies of one command for kinds 1, 3 and 4. The closing test takes exactly the last
// six writes, so it relies on this count.
QList<QByteArray> closingWrites(int kind)
{
    switch (KindBench::protocolOf(kind)) {
    case Protocol::Kinds1And3:
        return QList<QByteArray>(6, hex("D4"));
    case Protocol::Kind4:
        return QList<QByteArray>(6, hex("D6"));
    case Protocol::ProgramCard:
    // Neither protocol sends anything after its last unit.
    case Protocol::Expansion:
        break;
    }
    return {};
}

// The events of an update that fails after the file was accepted: kinds 1
// and 3 stop the monitor once the user has confirmed, kinds 2 and 5 before
// the dialog, kind 4 never; kind 2 asks nothing.
QStringList eventsOfAFailure(int kind, const QString &message)
{
    // Matches how a shown message is recorded among the rig's events, e.g. "message: Update Error:
    // Data transfer error!".
    const QString shown = QStringLiteral("message: ") + message;
    switch (KindBench::protocolOf(kind)) {
    case Protocol::Kinds1And3:
        return {"dialog", "ask: Run Update!", "stop monitor", shown, "restart monitor"};
    case Protocol::ProgramCard:
        return {"stop monitor", "dialog", shown, "restart monitor"};
    case Protocol::Kind4:
        return {"dialog", "ask: Run Update!", shown, "restart monitor"};
    case Protocol::Expansion:
        break;
    }
    // The expansion unit's ending: the monitor is stopped before the dialog, the user is still
    // asked, and the monitor is restarted after the message.
    return {"stop monitor", "dialog", "ask: Run Update!", shown, "restart monitor"};
}

// The reads the host made after each of its last n writes, one count per write.
QVector<int> readsAfterEachOfTheLastWrites(const MemoryWire &wire, int n)
{
    // The total number of host writes fixes which writes fall in the window of the last n.
    const int writes = int(wire.timesOf(MemoryWire::Event::HostWrite).size());
    QVector<int> counts;
    // Starting at -1 makes the first HostWrite write number 0.
    int write = -1;
    for (const MemoryWire::Event &event : wire.trace()) {
        if (event.type == MemoryWire::Event::HostWrite) {
            // Opens a zero count only for writes numbered at least writes - n. With 10 writes and
            // n = 6, writes 4 to 9 each get a count.
            if (++write >= writes - n)
                counts << 0;
        } else if (event.type == MemoryWire::Event::HostRead && write >= writes - n) {
            // Reads before the window are dropped by the condition; a read inside it adds to the
            // count of the write that preceded it.
            ++counts.last();
        }
    }
    // Holds one count per write in the window, so n entries whenever the host wrote at least n
    // times.
    return counts;
}

// Where the host's nth write (counted from 0) sits in the wire's trace.
int traceIndexOfWrite(const MemoryWire &wire, int write)
{
    int writes = 0;
    for (int i = 0; i < wire.trace().size(); ++i) {
        // The post-increment compares before counting, so write 0 matches the first HostWrite in
        // the trace.
        if (wire.trace().at(i).type == MemoryWire::Event::HostWrite && writes++ == write)
            return i;
    }
    // Returned when the trace holds fewer host writes than asked for.
    return -1;
}

using Setup = std::function<void(KindBench &)>;
using Cause = UpdateFailure::Cause;
}
// QTest::addColumn and QFETCH can only carry types registered with the meta-type system, so these
// three must be declared before the data functions use them.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(UpdateHost::Icon)
Q_DECLARE_METATYPE(UpdateFailure::Cause)

void tst_UpdateProcedures::sendsTheWholeFileAndSucceeds_data()
{
    // Columns: the kind, a setup run on the bench before the update, the one file-dialog filter
    // expected, every status text in order, the index of the finished text within those statuses,
    // and the host events in order.
    QTest::addColumn<int>("kind");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("finished");
    QTest::addColumn<QStringList>("events");

    // A no-op setup leaves the bench as constructed, with its default file chosen.
    const Setup asUsual = [](KindBench &) {};
    // Shared by kinds 3 and 4, which use the same file filter.
    const QString lmt = QStringLiteral("config Files (*.lmt)|*.lmt / *.lmt");
    // 100 percent is never shown where the finished text follows the last unit.
    const QStringList imageStatuses{" ", "Transferring 0%", "Transferring 62%", "FINISHED", "CLOSE", "SUCCESSFULL"};
    // No message is shown, and the monitor is stopped only after the question is confirmed.
    const QStringList kinds1And3Events{"dialog", "ask: Run Update!", "stop monitor", "restart monitor"};
    // The finished index 3 points at "FINISHED": the statuses run blank, 0%, 62%, FINISHED.
    QTest::newRow("VEX1") << 1 << asUsual << "config Files (*.pkc)|*.pkc / *.pkc" << imageStatuses << 3
                          << kinds1And3Events;
    QTest::newRow("SOLTRAX") << 3 << asUsual << lmt << imageStatuses << 3 << kinds1And3Events;
    // Records of 5, 4 and 3 bytes make 12: 5/12 shows 41, 9/12 shows 75, and 12/12 shows 100. Here
    // 100% is shown, and the finished text sits at index 4.
    QTest::newRow("program card")
        << 2 << asUsual << "Update Files (*.upd)|*.upd | font Files (*.fnt)|*.fnt| all file  (*.*)|*.*|| / *.upd"
        << QStringList{" ", "Transferring...41%", "Transferring...75%", "Transferring...100%", "Finished", "Successfull"}
        << 4 << QStringList{"stop monitor", "dialog", "restart monitor"};
    // The monitor's timer is left running; the success ending sets it again.
    const QStringList mirdaStatuses{" ", "Transferring 0%", "Transferring 39%", "Transferring 73%", "FINISHED",
                                    "SUCCESSFULL"};
    // Unlike kinds 1, 3 and 5, the MIRDA statuses have no CLOSE.
    const QStringList mirdaEvents{"dialog", "ask: Run Update!", "restart monitor"};
    QTest::newRow("MIRDA, records answered 0x01") << 4 << asUsual << lmt << mirdaStatuses << 4 << mirdaEvents;
    // Expects the same writes, statuses and events as the 0x01 row, so the record answer's value
    // must not change the outcome.
    QTest::newRow("MIRDA, records answered 0x00: any answer will do")
        << 4 << Setup([](KindBench &bench) { bench.device<Kind4Model>().setRecordAnswer(0x00); }) << lmt
        << mirdaStatuses << 4 << mirdaEvents;
    // Records of 9, 8 and 6 bytes make 23. 9/23 is 39.1 and 17/23 is 73.9, shown as 39 and 73, so
    // the percentage is cut, not rounded. CLOSE comes after the finished text at index 4.
    QTest::newRow("expansion unit")
        << 5 << asUsual << "config Files (*.*)|*.* / *.*"
        << QStringList{" ", "Transferring 0%", "Transferring 39%", "Transferring 73%", "FINISHED", "CLOSE", "SUCCESSFULL"}
        << 4 << QStringList{"stop monitor", "dialog", "ask: Run Update!", "restart monitor"};
}

void tst_UpdateProcedures::sendsTheWholeFileAndSucceeds()
{
    QFETCH(int, kind);
    QFETCH(Setup, setup);
    QFETCH(QString, dialog);
    QFETCH(QStringList, statuses);
    QFETCH(int, finished);
    QFETCH(QStringList, events);

    KindBench bench(kind);
    // The setup must come before run() so the simulated device or rig already behaves as the row
    // asks.
    setup(bench);
    UpdateRig &rig = bench.m_rig;

    bench.run();

    QCOMPARE(rig.m_host.m_dialogs, QStringList{dialog});
    // In a clean run nothing is resent: exactly the entry commands, each unit once in file order,
    // then the closing commands.
    QCOMPARE(rig.writes(), entryWrites(kind) + KindBench::unitsOf(kind) + closingWrites(kind));
    // Both received and accepted are checked, so the device model has to take in every unit and
    // also acknowledge each one.
    QCOMPARE(bench.units().received(), KindBench::unitsOf(kind));
    QCOMPARE(bench.units().accepted(), KindBench::unitsOf(kind));
    QCOMPARE(rig.m_host.statusTexts(), statuses);
    // The pauses of the success ending: 1000 ms after the finished text, 2000
    // ms after the success text.
    QCOMPARE(rig.m_host.m_statuses.at(finished + 1).atMs - rig.m_host.m_statuses.at(finished).atMs, quint64(1000));
    QCOMPARE(rig.m_monitor.m_restartedAtMs - rig.m_host.m_statuses.last().atMs, quint64(2000));
    QCOMPARE(rig.m_events, events);
    // For the program card no question is asked, and the loop checks nothing.
    for (const ScriptedHost::Shown &question : rig.m_host.m_questions)
        QCOMPARE(question.icon, UpdateHost::Icon::Warning);
    QVERIFY(rig.m_host.m_messages.isEmpty());
    QVERIFY(rig.endedAsSuccess());
    // Only kind 3 turns the session's write pause on, and it is still on after the update.
    QCOMPARE(rig.m_session.writePause(), kind == 3);
}

void tst_UpdateProcedures::endsWithoutSending_data()
{
    // Columns: the file name offered (an empty name stands for a cancelled dialog), its content,
    // the answer given to Run Update!, the events expected, and the icon every shown message must
    // carry.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<UpdateHost::Icon>("icon");

    const auto error = UpdateHost::Icon::Error;
    // Appended to every refusal of a file's content.
    const QString notSent = QStringLiteral(" The file was not sent.");
    // Kinds 1, 4 and 5 show this same text for a cancelled dialog and for a file that cannot be
    // opened.
    const QString readError = QStringLiteral("message: Read File Error!");

    // Kinds 1 and 3 stop the monitor only once the user has confirmed.
    QTest::newRow("VEX1: dialog cancelled") << 1 << QString() << QByteArray() << true
                                            << QStringList{"dialog", readError} << error;
    QTest::newRow("VEX1: file cannot be opened") << 1 << "missing/fw.pkc" << QByteArray() << true
                                                 << QStringList{"dialog", readError} << error;
    // Declining the question ends the update silently: no message is shown, and kinds 1 and 3
    // never stop the monitor.
    QTest::newRow("VEX1: Run Update! cancelled") << 1 << "fw.pkc" << KindBench::kImageFile << false
                                                 << QStringList{"dialog", "ask: Run Update!"} << error;
    // Column 9 is the first 'c' of "0003AABBcc": eight upper-case digits come before it.
    QTest::newRow("VEX1: lower-case digit")
        << 1 << "fw.pkc" << QByteArray("0003AABBcc0001DD") << true
        << QStringList{"dialog", "message: fw.pkc: line 1, column 9: 'c' is not a hexadecimal digit (0-9, A-F)." + notSent}
        << error;
    // The ten digits "0003AABBCC" fill columns 1 to 10, so the carriage return at column 11 is
    // refused.
    QTest::newRow("VEX1: line breaks between the digits")
        << 1 << "fw.pkc" << QByteArray("0003AABBCC\r\n0001DD\r\n") << true
        << QStringList{"dialog", "message: fw.pkc: line 1, column 11: a line end is not a hexadecimal digit (0-9, A-F)."
                                     + notSent}
        << error;
    // 2 * 65536 + 2 zero digits make 65537 image bytes, one more than the limit. Every digit is
    // valid, so only the length is refused.
    QTest::newRow("VEX1: over 65536 bytes")
        << 1 << "fw.pkc" << QByteArray(2 * 65536 + 2, '0') << true
        << QStringList{"dialog", "message: fw.pkc: the image is longer than 65536 bytes." + notSent} << error;
    // The image is 00 03 AA BB CC 00 05 DD, 8 bytes. The first block takes bytes 0 to 4, its
    // 2-byte length field plus 3 data bytes. The next block starts at image byte 5, shown at
    // column 11, and claims 5 + 2 = 7 bytes where only 3 remain.
    QTest::newRow("VEX1: block runs past the end")
        << 1 << "fw.pkc" << QByteArray("0003AABBCC0005DD") << true
        << QStringList{"dialog", "message: fw.pkc: line 1, column 11: the block at image byte 5 declares 7 bytes with "
                                 "its length field, but only 3 bytes of image are left." + notSent}
        << error;
    // The image is 6 bytes long, so the block at byte 5 gets a single byte of its length field.
    QTest::newRow("VEX1: blocks do not fill the image")
        << 1 << "fw.pkc" << QByteArray("0003AABBCC00") << true
        << QStringList{"dialog", "message: fw.pkc: line 1, column 11: the block at image byte 5 has only one byte of "
                                 "its 2-byte length field before the image ends." + notSent}
        << error;
    // The length field gives 249 data bytes, matching the 2 * 249 digits. With its 2-byte field
    // the block is 251 bytes, one over the 250 cap.
    QTest::newRow("VEX1: block longer than the echo buffer")
        << 1 << "fw.pkc" << QByteArray("00F9" + QByteArray(2 * 249, 'A')) << true
        << QStringList{"dialog", "message: fw.pkc: line 1, column 1: the block at image byte 0 is 251 bytes long with "
                                 "its length field; at most 250 can be sent." + notSent}
        << error;

    // Kind 4 never stops the monitor.
    QTest::newRow("MIRDA: dialog cancelled") << 4 << QString() << QByteArray() << true
                                             << QStringList{"dialog", readError} << error;
    QTest::newRow("MIRDA: file cannot be opened") << 4 << "missing/fw.lmt" << QByteArray() << true
                                                  << QStringList{"dialog", readError} << error;
    QTest::newRow("MIRDA: Run Update! cancelled") << 4 << "fw.lmt" << KindBench::kRecordFile << false
                                                  << QStringList{"dialog", "ask: Run Update!"} << error;
    QTest::newRow("MIRDA: lower-case digit")
        << 4 << "fw.lmt" << QByteArray(":00000001FF\n:0300300002337a1E\n") << true
        << QStringList{"dialog", "message: fw.lmt: line 2, column 15: 'a' is not a hexadecimal digit (0-9, A-F)."
                                     + notSent}
        << error;
    // 245 data bytes become a 251-byte record as sent: the colon byte, count, two address bytes,
    // type, data and checksum.
    QTest::newRow("MIRDA: record longer than the echo buffer")
        << 4 << "fw.lmt" << QByteArray(":00000001FF\n" + UpdateFiles::intelHexLine(0x00, 0, QByteArray(245, '\0')))
        << true
        << QStringList{"dialog", "message: fw.lmt: line 2: its record is 251 bytes long; at most 250 can be sent."
                                     + notSent}
        << error;

    // Kind 5 stops the monitor first and restarts it on every way out.
    QTest::newRow("expansion unit: dialog cancelled")
        << 5 << QString() << QByteArray() << true
        << QStringList{"stop monitor", "dialog", readError, "restart monitor"} << error;
    QTest::newRow("expansion unit: file cannot be opened")
        << 5 << "missing/unit.hex" << QByteArray() << true
        << QStringList{"stop monitor", "dialog", readError, "restart monitor"} << error;
    QTest::newRow("expansion unit: Run Update! cancelled")
        << 5 << "unit.hex" << KindBench::kRecordFile << false
        << QStringList{"stop monitor", "dialog", "ask: Run Update!", "restart monitor"} << error;
    QTest::newRow("expansion unit: lower-case digit")
        << 5 << "unit.hex" << QByteArray(":00000001FF\n:0300300002337a1E\n") << true
        << QStringList{"stop monitor", "dialog",
                       "message: unit.hex: line 2, column 15: 'a' is not a hexadecimal digit (0-9, A-F)." + notSent,
                       "restart monitor"}
        << error;

    // Kind 2 asks nothing, and a cancelled dialog says nothing.
    QTest::newRow("program card: dialog cancelled") << 2 << QString() << QByteArray() << true
                                                    << QStringList{"stop monitor", "dialog", "restart monitor"}
                                                    << UpdateHost::Icon::None;
    // The program card's open failure is shown with no icon.
    QTest::newRow("program card: file cannot be opened")
        << 2 << "missing/fw.upd" << QByteArray() << true
        << QStringList{"stop monitor", "dialog", "message: Open File Faild", "restart monitor"} << UpdateHost::Icon::None;
    // Record 1 is a 2-byte length (low byte first) and one data byte, so record 2 starts at byte
    // 3. Its length bytes FE FF read as 65534, one over the 65533 cap. This refusal carries the
    // Error icon.
    QTest::newRow("program card: record too long")
        << 2 << "big.upd" << QByteArray(hex("0100AA") + hex("FEFF") + QByteArray(65534, '\x55')) << true
        << QStringList{"stop monitor", "dialog",
                       "message: big.upd: record 2 at byte 3 declares 65534 data bytes; a record holds at most 65533."
                           + notSent,
                       "restart monitor"}
        << error;
}

void tst_UpdateProcedures::endsWithoutSending()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, confirm);
    QFETCH(QStringList, events);
    QFETCH(UpdateHost::Icon, icon);

    KindBench bench(kind);
    UpdateRig &rig = bench.m_rig;
    // Cleared so the bench's default file is not chosen. offerFile then sets the choice for rows
    // that name a file.
    rig.m_host.m_fileToChoose.clear();
    rig.offerFile(file, content);
    // The answer the scripted host gives when asked Run Update!.
    rig.m_host.m_confirm = confirm;

    bench.run();

    // Checks that every row ends before any byte reaches the port.
    QVERIFY(rig.portUntouched());
    // Checks that the monitor runs at the end whether it was stopped or not, so every way out that
    // stops it must restart it.
    QVERIFY(rig.m_monitor.m_running);
    QCOMPARE(rig.m_events, events);
    for (const ScriptedHost::Shown &message : rig.m_host.m_messages)
        QCOMPARE(message.icon, icon);
    // No status text means the transfer never began.
    QVERIFY(rig.m_host.m_statuses.isEmpty());
}

void tst_UpdateProcedures::failureEndings_data()
{
    // Columns: a setup that breaks the bench, the message expected, the clock time at which the
    // monitor is restarted, the units the device received, and the cause recorded.
    QTest::addColumn<int>("kind");
    QTest::addColumn<Setup>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<quint64>("failedAtMs");
    QTest::addColumn<QList<QByteArray>>("received");
    QTest::addColumn<UpdateFailure::Cause>("cause");

    const QString d6 = QStringLiteral("Update Error: TX=0xd6, TX Timeover!");
    const QString transfer = QStringLiteral("Update Error: Data transfer error!");
    const QString noAck = QStringLiteral("Update Error: Data transfer no ack!");
    // Unplugging before the run makes the very first write fail, at 0 ms.
    const Setup unplugged = [](KindBench &bench) { bench.m_rig.m_wire.unplug(); };
    const QList<QByteArray> none;
    const QByteArray block1 = hex("0003AABBCC");
    const QByteArray record1 = hex("3A0300300002337A1E");

    // An accessor for the kinds 1 and 3 model. Later setups capture it by copy with [=], since
    // they run after this function has returned.
    auto kinds1And3 = [](KindBench &bench) -> Kinds1And3Model & { return bench.device<Kinds1And3Model>(); };
    QTest::newRow("VEX1: 0xD6 not sent") << 1 << unplugged << d6 << quint64(0) << none << Cause::DeviceGone;
    // Entry commands count from 0, so index 3 is the fourth one, 0xD7, and the message names it.
    QTest::newRow("VEX1: 0xD7 not sent")
        << 1 << Setup([=](KindBench &b) { kinds1And3(b).commands().unplugAt(3); })
        << QStringLiteral("Update Error: TX=0xd7, TX Timeover!") << quint64(0) << none << Cause::DeviceGone;
    // No unit gets through, so the device received nothing.
    QTest::newRow("VEX1: block not written") << 1 << Setup([](KindBench &b) { b.units().unplugAfter(0); }) << transfer
                                             << quint64(0) << none << Cause::DeviceGone;
    // The first block goes unanswered: the procedure waits 2000 ms and fails without sending it
    // again.
    QTest::newRow("VEX1: no acknowledgement, no resend")
        << 1 << Setup([](KindBench &b) { b.units().silentFor(1); }) << noAck << quint64(2000)
        << QList<QByteArray>{block1} << Cause::DeviceSilent;
    // Kind 3's block write is held for 500 ms before the same 2000 ms wait, giving 2500.
    QTest::newRow("SOLTRAX: no acknowledgement after the held write")
        << 3 << Setup([](KindBench &b) { b.units().silentFor(1); }) << noAck << quint64(500 + 2000)
        << QList<QByteArray>{block1} << Cause::DeviceSilent;
    // A CRC-error reply ends the update at once, at 0 ms, with the block sent once.
    QTest::newRow("VEX1: CRC error at once")
        << 1 << Setup([](KindBench &b) { b.units().wrongRepliesFor(1, Kinds1And3Model::kCrcError); })
        << QStringLiteral("Update Error: Data transfer crc error!") << quint64(0) << QList<QByteArray>{block1} << Cause::Refused;
    // Four refusals mean the block went out four times before the procedure gave up, with no time
    // spent waiting.
    QTest::newRow("VEX1: fourth send refused")
        << 1 << Setup([](KindBench &b) { b.units().wrongRepliesFor(4, 0x13); })
        << QStringLiteral("Update Error: repeat Data transfer over four time!") << quint64(0)
        << QList<QByteArray>(4, block1) << Cause::Refused;

    // The first 5-byte record got through. The failure names record 2 at file byte 5, and the 10
    // ms after the first record has passed.
    QTest::newRow("program card: a write fails, naming the record")
        << 2 << Setup([](KindBench &b) { b.units().unplugAfter(1); })
        << QStringLiteral("Update Error: Data transfer error! (record 2 at file byte 5)") << quint64(10)
        << QList<QByteArray>{hex("0300010203")} << Cause::DeviceGone;

    // The first three 0xD6 are followed by 100 ms of quiet before the fourth;
    // a device that is gone has nothing to wait for.
    auto kind4 = [](KindBench &bench) -> Kind4Model & { return bench.device<Kind4Model>(); };
    // An unplugged device fails on the first write, before the 100 ms of quiet.
    QTest::newRow("MIRDA: 0xD6 not sent") << 4 << unplugged << d6 << quint64(0) << none << Cause::DeviceGone;
    // 100 ms of quiet, then a 1000 ms wait for an answer that never comes.
    QTest::newRow("MIRDA: 0xD6 unanswered")
        << 4 << Setup([=](KindBench &b) { kind4(b).commands().silentFor(0xD6, CommandReplies::kAlways); }) << d6
        << quint64(100 + 1000) << none << Cause::DeviceSilent;
    // A wrong answer fails at once after the 100 ms of quiet, and the message names 0x39.
    QTest::newRow("MIRDA: 0x39 answered 0x60")
        << 4 << Setup([=](KindBench &b) { kind4(b).commands().wrongRepliesFor(0x39, 1, 0x60); })
        << QStringLiteral("Update Error: TX=0x39, TX Timeover!") << quint64(100) << none << Cause::Refused;
    QTest::newRow("MIRDA: 0x31 unanswered")
        << 4 << Setup([=](KindBench &b) { kind4(b).commands().silentFor(0x31, CommandReplies::kAlways); })
        << QStringLiteral("Update Error: TX=0x31, TX Timeover!") << quint64(100 + 1000) << none << Cause::DeviceSilent;
    // One unit reaches the device and the transfer then fails, at 100 ms, with no wait.
    QTest::newRow("MIRDA: first write of a record fails") << 4 << Setup([](KindBench &b) { b.units().unplugAfter(1); })
                                                          << transfer << quint64(100) << QList<QByteArray>{record1} << Cause::DeviceGone;
    // Record 1 is unanswered for 2000 ms, and its resend fails on the unplugged wire. The message
    // still speaks of no acknowledgement, but the cause is DeviceGone.
    QTest::newRow("MIRDA: write fails on a resend")
        << 4 << Setup([](KindBench &b) {
               b.units().silentFor(1);
               b.units().unplugAfter(1);
           })
        << noAck << quint64(100 + 2000) << QList<QByteArray>{record1} << Cause::DeviceGone;

    auto unit = [](KindBench &bench) -> ExpansionModel & { return bench.device<ExpansionModel>(); };
    const QString start = QStringLiteral("Update Error: TX=0x31, TX Timeover!");
    // An empty reply makes the model leave 0xD6 unanswered.
    QTest::newRow("expansion unit: 0xD6 unanswered") << 5 << Setup([=](KindBench &b) { unit(b).setCommandReply(0xD6, {}); })
                                                     << d6 << quint64(100 + 1000) << none << Cause::DeviceSilent;
    QTest::newRow("expansion unit: 0xD6 answered wrongly")
        << 5 << Setup([=](KindBench &b) { unit(b).setCommandReply(0xD6, hex("D8")); }) << d6 << quint64(100) << none << Cause::Refused;
    QTest::newRow("expansion unit: unplugged") << 5 << unplugged << d6 << quint64(0) << none << Cause::DeviceGone;
    // 0x31 is awaited for 2000 ms, twice as long as 0xD6.
    QTest::newRow("expansion unit: 0x31 unanswered")
        << 5 << Setup([=](KindBench &b) { unit(b).setCommandReply(0x31, {}); }) << start << quint64(100 + 2000) << none << Cause::DeviceSilent;
    QTest::newRow("expansion unit: 0x31 answered wrongly")
        << 5 << Setup([=](KindBench &b) { unit(b).setCommandReply(0x31, hex("02")); }) << start << quint64(100) << none << Cause::Refused;
    QTest::newRow("expansion unit: first write of a record fails")
        << 5 << Setup([](KindBench &b) { b.units().unplugAfter(1); }) << transfer << quint64(100)
        << QList<QByteArray>{record1} << Cause::DeviceGone;
    // Wrong answers cost no wait: record 1 goes out five times and the update fails at 100 ms.
    QTest::newRow("expansion unit: five wrong answers") << 5 << Setup([](KindBench &b) { b.units().wrongRepliesFor(5); })
                                                        << noAck << quint64(100) << QList<QByteArray>(5, record1) << Cause::Refused;
    // A wrong answer and then an unplugged wire: the resend never arrives, and the cause is
    // DeviceGone.
    QTest::newRow("expansion unit: write fails on a resend")
        << 5 << Setup([](KindBench &b) {
               b.units().wrongRepliesFor(1);
               b.units().unplugAfter(1);
           })
        << noAck << quint64(100) << QList<QByteArray>{record1} << Cause::DeviceGone;
}

void tst_UpdateProcedures::failureEndings()
{
    QFETCH(int, kind);
    QFETCH(Setup, fault);
    QFETCH(QString, message);
    QFETCH(quint64, failedAtMs);
    QFETCH(QList<QByteArray>, received);
    QFETCH(UpdateFailure::Cause, cause);

    KindBench bench(kind);
    UpdateRig &rig = bench.m_rig;
    // The fault is applied before run() so it is already in place when the update starts.
    fault(bench);

    bench.run();

    QCOMPARE(rig.m_events, eventsOfAFailure(kind, message));
    // Exactly one failure is reported to the host, whatever the kind.
    QCOMPARE(rig.m_host.m_failures.size(), 1);
    QCOMPARE(rig.m_host.m_failures.at(0).cause, cause);
    // Kinds 1 and 3 left in the middle of their entry must be switched off
    // and on before the next update.
    const bool leftInEntry =
        KindBench::protocolOf(kind) == Protocol::Kinds1And3 && message.contains(QStringLiteral("TX="));
    QCOMPARE(rig.m_host.m_failures.at(0).restart == UpdateFailure::Restart::AfterPowerCycle, leftInEntry);
    // Failure messages are shown with no icon.
    QCOMPARE(rig.m_host.m_messages.at(0).icon, UpdateHost::Icon::None);
    // The monitor is restarted at the moment of failure: no pause follows a failure.
    QCOMPARE(rig.m_monitor.m_restartedAtMs, failedAtMs);
    QCOMPARE(bench.units().received(), received);
    QVERIFY(rig.endedAsFailure());
    QVERIFY(!rig.updateDone());
    // Only kind 3's block writes are held; its setting outlives the update.
    QCOMPARE(rig.m_session.writePause(), kind == 3);
}

void tst_UpdateProcedures::failureNamesTheFurthestUnitAccepted_data()
{
    // The expected text is what UpdateFailureText::place makes of the recorded place.
    QTest::addColumn<int>("kind");
    QTest::addColumn<Setup>("fault");
    QTest::addColumn<QString>("place");
    QTest::addColumn<UpdateFailure::Cause>("cause");

    // Records 1 and 2 get through before the wire is lost, so record 3 is where it failed and
    // record 2 is the furthest accepted.
    QTest::newRow("expansion unit: unplugged after two records, while it starts the file over")
        << 5 << Setup([](KindBench &b) { b.units().unplugAfter(2); })
        << "The update failed at record 3 of 3. The device had accepted up to record 2." << Cause::DeviceGone;
    // Records 1 and 2 are acknowledged and record 3 goes unanswered. The transfer starts over, and
    // record 1 is then refused five times. The failure names record 1, yet record 2 stays the
    // furthest accepted.
    QTest::newRow("expansion unit: record 3 unanswered, then record 1 refused five times")
        << 5 << Setup([](KindBench &b) {
               b.units().acknowledgeFor(2);
               b.units().silentFor(1);
               b.units().wrongRepliesFor(5);
           })
        << "The update failed at record 1 of 3. The device had accepted up to record 2." << Cause::Refused;
    QTest::newRow("VEX1: second block unanswered")
        << 1 << Setup([](KindBench &b) {
               b.units().acknowledgeFor(1);
               b.units().silentFor(1);
           })
        << "The update failed at block 2 of 2. The device had accepted up to block 1." << Cause::DeviceSilent;
    // Four refusals of record 1 leave nothing accepted.
    QTest::newRow("program card: first record refused four times")
        << 2 << Setup([](KindBench &b) { b.units().wrongRepliesFor(4, 0x02); })
        << "The update failed at record 1 of 3. The device had accepted no record." << Cause::Refused;
    // A failure during entry names no unit, since nothing of the file went out.
    QTest::newRow("MIRDA: 0x39 refused")
        << 4 << Setup([](KindBench &b) { b.device<Kind4Model>().commands().wrongRepliesFor(0x39, 1, 0x60); })
        << "The update failed before record 1 of 3, while the device was being readied; nothing of the file was sent."
        << Cause::Refused;
}

// A transfer that starts over keeps the furthest unit the device accepted,
// and names the unit it failed at, not the start it made last.
void tst_UpdateProcedures::failureNamesTheFurthestUnitAccepted()
{
    QFETCH(int, kind);
    QFETCH(Setup, fault);
    QFETCH(QString, place);
    QFETCH(UpdateFailure::Cause, cause);

    KindBench bench(kind);
    fault(bench);

    bench.run();

    const QList<UpdateFailure> &failures = bench.m_rig.m_host.m_failures;
    QCOMPARE(failures.size(), 1);
    // The place is compared as the user sees it, not field by field.
    QCOMPARE(UpdateFailureText::place(failures.at(0).place), place);
    QCOMPARE(failures.at(0).cause, cause);
}

void tst_UpdateProcedures::closingReadsOneMoreByteAfterSomeReplies_data()
{
    // Columns: the reply the device gives to each closing command, the reads the host makes after
    // each closing write, and the time from the first closing write to the final status.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("reads");
    QTest::addColumn<quint64>("closingMs");

    // The echo, the reply and, after some replies, one more byte.
    QTest::newRow("VEX1: 0xD1 and a byte") << 1 << hex("D100") << 3 << quint64(0);
    QTest::newRow("VEX1: 0xD5 and a byte") << 1 << hex("D500") << 3 << quint64(0);
    // With nothing more to come, each of the six extra reads waits 10 ms: 60 ms.
    QTest::newRow("VEX1: 0xD6 alone: the extra read waits 10 ms") << 1 << hex("D6") << 3 << quint64(6 * 10);
    QTest::newRow("VEX1: 0xD7 and a byte: no extra read") << 1 << hex("D700") << 2 << quint64(0);
    // With no reply at all, each of the six commands waits 500 ms, 3000 ms in all, and only two
    // reads are made.
    QTest::newRow("VEX1: no reply: 500 ms each") << 1 << QByteArray() << 2 << quint64(6 * 500);
    // Kind 4 takes the extra read after 0xD7 and not after 0xD1, the reverse of kind 1.
    QTest::newRow("MIRDA: 0xD7 and a byte") << 4 << hex("D700") << 3 << quint64(0);
    QTest::newRow("MIRDA: 0xD7 alone: the extra read waits 10 ms") << 4 << hex("D7") << 3 << quint64(6 * 10);
    QTest::newRow("MIRDA: 0xD1 and a byte: no extra read") << 4 << hex("D100") << 2 << quint64(0);
    QTest::newRow("MIRDA: no reply: 500 ms each") << 4 << QByteArray() << 2 << quint64(6 * 500);
}

void tst_UpdateProcedures::closingReadsOneMoreByteAfterSomeReplies()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, reply);
    QFETCH(int, reads);
    QFETCH(quint64, closingMs);

    KindBench bench(kind);
    // Every closing command is answered with this same reply.
    bench.device<AdaptorDeviceModel>().setClosingReply(reply);
    UpdateRig &rig = bench.m_rig;

    bench.run();

    const QList<QByteArray> writes = rig.writes();
    // The last six writes must be exactly the closing commands.
    QCOMPARE(writes.mid(writes.size() - 6), closingWrites(kind));
    QCOMPARE(readsAfterEachOfTheLastWrites(rig.m_wire, 6), QVector<int>(6, reads));
    // The port is cleared when the pause after the finished text is over,
    // just before the first closing command clears its receive queue.
    const int firstClosing = traceIndexOfWrite(rig.m_wire, writes.size() - 6);
    // Two events before the first closing write, which places one other event between the port
    // clear and that write.
    const MemoryWire::Event &cleared = rig.m_wire.trace().at(firstClosing - 2);
    QCOMPARE(cleared.type, MemoryWire::Event::Clear);
    QCOMPARE(cleared.value, int(QSerialPort::AllDirections));
    const int finished = rig.m_host.statusTexts().indexOf(QStringLiteral("FINISHED"));
    QCOMPARE(cleared.atMs - rig.m_host.m_statuses.at(finished).atMs, quint64(1000));
    // The closing commands' own waits, e.g. 6 * 500 ms with no reply, are the whole time until the
    // final status.
    QCOMPARE(rig.m_host.m_statuses.last().atMs - rig.m_wire.trace().at(firstClosing).atMs, closingMs);
    QVERIFY(rig.endedAsSuccess());
}

void tst_UpdateProcedures::blankLinesAreSkipped_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("file");
    // The number of records the device leaves unanswered, so a test can show that blank lines use
    // up none of them.
    QTest::addColumn<int>("unansweredRecords");
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<QStringList>("statuses");

    const QByteArray record1 = hex("3A0300300002337A1E");
    // The end record as sent, 6 bytes with its colon.
    const QByteArray record3 = hex("3A00000001FF");
    // The first record misses four answers, all kind 4's transfer bears, and
    // goes out five times: blank lines, awaited, would each have used up one more.
    QTest::newRow("MIRDA: blank lines between records and at the end")
        << 4 << QByteArray(":0300300002337A1E\n\n\n:00000001FF\n\n") << 4
        << (QList<QByteArray>(5, record1) << record3)
        << QStringList{" ", "Transferring 0%", "Transferring 60%", "FINISHED", "SUCCESSFULL"};
    // With no record, nothing is sent between entry and closing, no percentage is shown, and the
    // four silences are never used.
    QTest::newRow("MIRDA: only blank lines: nothing to send") << 4 << QByteArray("\n\n") << 4 << QList<QByteArray>{}
                                                              << QStringList{" ", "FINISHED", "SUCCESSFULL"};
    // Record bytes 9 and 6 make 15; 9/15 shows 60%.
    QTest::newRow("expansion unit: blank lines between records and at the end")
        << 5 << QByteArray(":0300300002337A1E\n\n:00000001FF\n\n") << 0 << QList<QByteArray>{record1, record3}
        << QStringList{" ", "Transferring 0%", "Transferring 60%", "FINISHED", "CLOSE", "SUCCESSFULL"};
}

// A blank line is no record: nothing goes out for it and no answer is
// awaited, where one could never come.
void tst_UpdateProcedures::blankLinesAreSkipped()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, file);
    QFETCH(int, unansweredRecords);
    QFETCH(QList<QByteArray>, records);
    QFETCH(QStringList, statuses);

    KindBench bench(kind);
    // Set before the run so the silences apply from the first record.
    bench.units().silentFor(unansweredRecords);
    UpdateRig &rig = bench.m_rig;
    // Replaces the bench's default file with this content under the name fw.
    rig.chooseFile(QStringLiteral("fw"), file);

    bench.run();

    // Blank lines add no writes: only entry, records and closing.
    QCOMPARE(rig.writes(), entryWrites(kind) + records + closingWrites(kind));
    QCOMPARE(rig.m_host.statusTexts(), statuses);
    QVERIFY(rig.m_host.m_messages.isEmpty());
    QVERIFY(rig.endedAsSuccess());
}

void tst_UpdateProcedures::sendsTheFileAsItWasChecked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("appended");

    // Each kind here asks Run Update! after choosing the file, so the file can change while the
    // question is open.
    for (const int kind : {1, 4, 5}) {
        // An empty append stands for removing the file.
        QTest::addRow("kind %d: file removed while Run Update! is open", kind) << kind << QByteArray();
        // Appends a unit valid in each format: a one-byte block for kinds 1 and 3, an end record
        // for kinds 4 and 5.
        QTest::addRow("kind %d: file grown while Run Update! is open", kind)
            << kind
            << QByteArray(KindBench::protocolOf(kind) == Protocol::Kinds1And3 ? "0001EE" : ":00000001FF\r\n");
    }
}

// The file is read and checked once, before the user is asked: what goes out
// is what was checked, whatever happens to the file afterwards.
void tst_UpdateProcedures::sendsTheFileAsItWasChecked()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, appended);

    KindBench bench(kind);
    UpdateRig &rig = bench.m_rig;
    const QString path = bench.m_path;
    // Runs while the question is open. It captures the path and the text by value, since this
    // function's locals are gone by then.
    rig.m_host.m_whileConfirming = [path, appended] {
        QFile file(path);
        if (appended.isEmpty())
            file.remove();
        else if (file.open(QIODevice::Append))
            file.write(appended);
    };

    bench.run();

    // The same writes as an untouched file: neither removal nor the appended unit changes what is
    // sent.
    QCOMPARE(rig.writes(), entryWrites(kind) + KindBench::unitsOf(kind) + closingWrites(kind));
    QVERIFY(rig.m_host.m_messages.isEmpty());
    QVERIFY(rig.endedAsSuccess());
}

void tst_UpdateProcedures::cancelledMidTransferEndsAsAFailure_data()
{
    // Columns: the status text at which waits are cancelled, and the failure message expected.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("message");

    // Cancelled when the first unit has been accepted: the second one is
    // never written.
    const QString transfer = QStringLiteral("Update Error: Data transfer error!");
    QTest::newRow("VEX1") << 1 << "Transferring 62%" << transfer;
    // The program card's message names record 2 at file byte 5, after its 5-byte first record.
    QTest::newRow("program card") << 2 << "Transferring...41%"
                                  << QStringLiteral("Update Error: Data transfer error! (record 2 at file byte 5)");
    QTest::newRow("SOLTRAX") << 3 << "Transferring 62%" << transfer;
    QTest::newRow("MIRDA") << 4 << "Transferring 39%" << transfer;
    QTest::newRow("expansion unit") << 5 << "Transferring 39%" << transfer;
}

// Ending the program cancels the clock's waits: the update ends at its next
// wait the way it ends when the device is gone, with the port closed.
void tst_UpdateProcedures::cancelledMidTransferEndsAsAFailure()
{
    QFETCH(int, kind);
    QFETCH(QString, progress);
    QFETCH(QString, message);

    KindBench bench(kind);
    UpdateRig &rig = bench.m_rig;
    quint64 cancelledAtMs = 0;
    // Called after each status. It captures rig and cancelledAtMs by reference, both living on
    // this stack frame beyond run().
    rig.m_host.m_afterStatus = [&rig, &cancelledAtMs, progress](const QString &status) {
        // Cancels only at the chosen progress text, after the first unit has been accepted.
        if (status != progress)
            return;
        // Recorded before cancelling, to prove that the restart came with no further wait.
        cancelledAtMs = rig.m_clock.nowMs();
        rig.m_clock.cancelWaits();
    };

    bench.run();

    QCOMPARE(rig.m_events, eventsOfAFailure(kind, message));
    // Only the first unit reached the device.
    QCOMPARE(bench.units().received(), KindBench::unitsOf(kind).mid(0, 1));
    QVERIFY(rig.endedAsFailure());
    QVERIFY(!rig.updateDone());
    // No wait was made after the cancellation.
    QCOMPARE(rig.m_monitor.m_restartedAtMs, cancelledAtMs);
}

// Builds a main that runs every slot of the class without a GUI application.
QTEST_GUILESS_MAIN(tst_UpdateProcedures)
