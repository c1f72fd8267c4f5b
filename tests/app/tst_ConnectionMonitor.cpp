// The connection monitor's ticks on virtual time: opening, probing, the states
// the lamps show, the version read and the bound on a tick's length.
#include "support/MonitorBench.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/programcard/ProgramCardDevice.h"
#include "sim/AdaptorDeviceModel.h"
#include "sim/Kind4Model.h"
#include "sim/AdaptorEcho.h"
#include "sim/ScriptedModel.h"

#include <QtTest>

namespace {
using States = QPair<ConnectionState, ConnectionState>;
// Short names for the three lamp states used in every comparison of the (adaptor, device) pair.
constexpr ConnectionState kOff = ConnectionState::Off;
constexpr ConnectionState kSilent = ConnectionState::Silent;
constexpr ConnectionState kOn = ConnectionState::Connected;

// The kind is looked up by number and its result is dereferenced, so only numbers the registry
// holds may be passed.
void chooseKind(MonitorBench &bench, int kind)
{
    bench.monitor.chooseKind(*DeviceKindRegistry::find(kind));
}

// A seven-byte version reply; shown through kind 5 it reads " 1. 2. 7.07".
const QByteArray kExpansionVersion = QByteArray::fromHex("01000207070000");

// Each plug helper adds one USB port to the fake source and chooses the kind that goes with it: 5
// here, 2 for the program card, and the given kind for the adaptor.
void plugExpansion(MonitorBench &bench)
{
    bench.source.add(0x10C4, 0xEA60, QStringLiteral("0001"), QStringLiteral("ttyUSB0"));
    chooseKind(bench, 5);
}

void plugProgramCard(MonitorBench &bench)
{
    bench.source.add(0x03EB, 0x6119, QStringLiteral("A1"), QStringLiteral("ttyACM0"));
    chooseKind(bench, 2);
}

void plugAdaptor(MonitorBench &bench, int kind)
{
    bench.source.add(0x0403, 0x6001, QStringLiteral("LMT-001"), QStringLiteral("ttyUSB1"));
    chooseKind(bench, kind);
}
}

class tst_ConnectionMonitor : public QObject
{
    Q_OBJECT

private slots:
    void probePacketCarriesItsCrc();
    void versionText_data();
    void versionText();
    void noKindOpensTheDefaultAdaptorAndPollsNothing();
    void expansionTickSequence();
    void expansionSilentOrWrong_data();
    void expansionSilentOrWrong();
    void shortVersionReplyShowsOneMessageBox();
    void programCardAnswers();
    void programCardSwitchesSpeedEveryThirdMissedTick();
    void programCardReopenedAtTheNewSpeedIsProbedInTheSameTick();
    void kinds1And3AcceptAnyDxReply_data();
    void kinds1And3AcceptAnyDxReply();
    void kind4AnswersD7();
    void tickLengthIsBounded_data();
    void tickLengthIsBounded();
    void failedWriteIsLostAndTheStalePortIsDropped();
    void afterAnUpdateASilentDeviceKeepsItsLampQuiet();
    void choosingAKindEndsTheConnection();
    void openProblemIsReportedOnceAndCleared();
};

// The probe is compared as whole bytes, so any change to it or to its CRC shows.
void tst_ConnectionMonitor::probePacketCarriesItsCrc()
{
    QCOMPARE(ProgramCardDevice::buildProbePacket(), QByteArray::fromHex("040001120142"));
}

// Each kind turns a seven-byte reply into its own text.
void tst_ConnectionMonitor::versionText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");

    // For kind 1, the third byte counts from 192: 0xC3 (195) gives P3, 0xBD (189) gives P-3 and
    // 0xFF gives 63; bytes 3 and 5 follow in decimal with at least two digits.
    QTest::newRow("kind 1") << 1 << QByteArray::fromHex("0000C3050007FF") << "P3.05.07";
    QTest::newRow("kind 1 below 192") << 1 << QByteArray::fromHex("0000BD050007FF") << "P-3.05.07";
    QTest::newRow("kind 1 wide") << 1 << QByteArray::fromHex("0000FF7B00FFFF") << "P63.123.255";
    // Kinds 3 and 4 show the first four bytes in hex.
    QTest::newRow("kind 3") << 3 << QByteArray::fromHex("01021AFF000000") << "01.02.1A.FF";
    QTest::newRow("kind 4") << 4 << QByteArray::fromHex("00000000000000") << "00.00.00.00";
    // For kind 5, bytes 0, 2 and 3 are shown in hex padded with a space to two places, then byte 4
    // in decimal with at least two digits: 0x07 gives 07, 0x63 gives 99 and 0x7B gives 123.
    QTest::newRow("kind 5 padded") << 5 << QByteArray::fromHex("0100020A070000") << " 1. 2. A.07";
    QTest::newRow("kind 5 full width") << 5 << QByteArray::fromHex("FF00ABCD630000") << "FF.AB.CD.99";
    QTest::newRow("kind 5 grows") << 5 << QByteArray::fromHex("000000007B0000") << " 0. 0. 0.123";
}

void tst_ConnectionMonitor::versionText()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    // The reply is passed as a bare pointer with no length, so every row holds the full seven
    // bytes.
    QCOMPARE(DeviceKindRegistry::find(kind)->versionText(reinterpret_cast<const quint8 *>(reply.constData())), text);
}

// With no kind chosen, the monitor still opens the port it finds and lights the adaptor lamp, but
// writes nothing; the states never change, so it repaints once.
void tst_ConnectionMonitor::noKindOpensTheDefaultAdaptorAndPollsNothing()
{
    ScriptedModel device;
    MonitorBench bench(&device);
    bench.source.add(0x10C4, 0xEA60, QStringLiteral("SILICON_LABORATORIES-0001"), QStringLiteral("ttyUSB0"));
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, kOff));
    bench.tick();
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, kOff));
    QVERIFY(bench.wire.written().isEmpty());
    QCOMPARE(bench.view.repaints.size(), 1);
}

void tst_ConnectionMonitor::expansionTickSequence()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1));
    device.answer(0xD7, kExpansionVersion);
    MonitorBench bench(&device);
    plugExpansion(bench);

    // The first tick only opens the port: the adaptor lamp comes on and nothing is written.
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, kOff));
    QCOMPARE(bench.opener.opened, QStringList{QStringLiteral("ttyUSB0")});
    QVERIFY(bench.wire.written().isEmpty());

    // The marks split the wire trace so that writtenSince sees only the bytes of the next tick.
    int mark = bench.wire.trace().size();
    // The second tick polls with D5, gets the expected reply, and then reads the version once with
    // D7.
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, kOn));
    QCOMPARE(bench.writtenSince(mark), QByteArray("\xD5\xD7", 2));
    QCOMPARE(bench.view.versions, QStringList{QStringLiteral(" 1. 2. 7.07")});

    mark = bench.wire.trace().size();
    // The tick after an answer is skipped: it returns 0 ms and leaves the wire untouched.
    QCOMPARE(bench.tick(), quint64(0));
    QCOMPARE(bench.wire.trace().size(), mark);

    // The next poll is D5 alone, because the version is not read again.
    bench.tick();
    QCOMPARE(bench.writtenSince(mark), QByteArray("\xD5", 1));
    QCOMPARE(bench.view.versions.size(), 1);
    QCOMPARE(bench.view.repaints.last(), States(kOn, kOn));
}

void tst_ConnectionMonitor::expansionSilentOrWrong_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<quint64>("tickMs");

    // A silent device costs one 150 ms wait, while a wrong byte ends the tick at once; both show
    // the device as Silent.
    QTest::newRow("silent") << QByteArray() << quint64(150);
    QTest::newRow("wrong byte") << QByteArray("\x27", 1) << quint64(0);
}

void tst_ConnectionMonitor::expansionSilentOrWrong()
{
    QFETCH(QByteArray, answer);
    QFETCH(quint64, tickMs);
    ScriptedModel device;
    device.answer(0xD5, answer);
    MonitorBench bench(&device);
    plugExpansion(bench);
    bench.tick();
    QCOMPARE(bench.tick(), tickMs);
    QCOMPARE(bench.states(), States(kOn, kSilent));
    // Repeating the same states adds no repaint.
    const int repaints = bench.view.repaints.size();
    bench.tick();
    QCOMPARE(bench.view.repaints.size(), repaints);
}

// A version reply one byte short is reported once over five ticks and no version is shown; the
// device lamp stays on because D5 was answered.
void tst_ConnectionMonitor::shortVersionReplyShowsOneMessageBox()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1));
    device.answer(0xD7, kExpansionVersion.left(6));
    MonitorBench bench(&device);
    plugExpansion(bench);
    for (int i = 0; i < 5; ++i)
        bench.tick();
    QCOMPARE(bench.view.messages, QStringList{QStringLiteral("Read Error: TX=0xd7, TX Overtime!")});
    QVERIFY(bench.view.versions.isEmpty());
    QCOMPARE(bench.states(), States(kOn, kOn));
}

// When the card answers the probe, the miss count stays at 0 and no version is read; the tick
// after it is skipped, as with the expansion.
void tst_ConnectionMonitor::programCardAnswers()
{
    ScriptedModel card;
    card.answer(0x42, QByteArray("\x01", 1));
    MonitorBench bench(&card);
    plugProgramCard(bench);
    bench.tick();
    int mark = bench.wire.trace().size();
    bench.tick();
    QCOMPARE(bench.writtenSince(mark), QByteArray::fromHex("040001120142"));
    QCOMPARE(bench.states(), States(kOn, kOn));
    QCOMPARE(bench.monitor.missCount(), 0);
    QVERIFY(bench.view.versions.isEmpty());
    mark = bench.wire.trace().size();
    bench.tick();
    QCOMPARE(bench.wire.trace().size(), mark);
}

// Read after each tick, the speed switches between 19200 and 1200 at every third missed tick, here
// ticks 3 and 6, even with no port to open.
void tst_ConnectionMonitor::programCardSwitchesSpeedEveryThirdMissedTick()
{
    ScriptedModel nothing;
    MonitorBench bench(&nothing);
    chooseKind(bench, 2);
    QList<quint32> speeds;
    for (int i = 0; i < 7; ++i) {
        bench.tick();
        speeds << bench.session.baudRate();
    }
    QCOMPARE(speeds, (QList<quint32>{19200, 19200, 1200, 1200, 1200, 19200, 19200}));
    QCOMPARE(bench.states(), States(kOff, kOff));
}

// The third miss closes the port and sets 1200 while keeping the lamps; the next tick's first wire
// event sets the line to 1200, and the probe follows in that same tick.
void tst_ConnectionMonitor::programCardReopenedAtTheNewSpeedIsProbedInTheSameTick()
{
    ScriptedModel silentCard;
    MonitorBench bench(&silentCard);
    plugProgramCard(bench);
    bench.tick();  // opens
    bench.tick();  // miss 1
    QCOMPARE(bench.states(), States(kOn, kSilent));
    bench.tick();  // miss 2
    bench.tick();  // miss 3: closes and switches
    QVERIFY(!bench.session.isOpen());
    QCOMPARE(bench.session.baudRate(), 1200u);
    QCOMPARE(bench.states(), States(kOn, kSilent));

    const int mark = bench.wire.trace().size();
    bench.tick();
    QCOMPARE(bench.wire.trace()[mark].type, MemoryWire::Event::LineSettings);
    QCOMPARE(bench.wire.trace()[mark].value, 1200);
    QCOMPARE(bench.writtenSince(mark).left(6), QByteArray::fromHex("040001120142"));
}

// Kinds 1 and 3 accept any two-byte reply to D4 whose first byte is from D0 to DF; any other first
// byte, or a single byte, counts as no answer.
void tst_ConnectionMonitor::kinds1And3AcceptAnyDxReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("answered");

    QTest::newRow("D3 00") << QByteArray("\xD3\x00", 2) << true;
    QTest::newRow("D0 FF") << QByteArray("\xD0\xFF", 2) << true;
    QTest::newRow("DF 12") << QByteArray("\xDF\x12", 2) << true;
    QTest::newRow("55 00") << QByteArray("\x55\x00", 2) << false;
    QTest::newRow("E0 00") << QByteArray("\xE0\x00", 2) << false;
    QTest::newRow("one byte only") << QByteArray("\xD3", 1) << false;
}

void tst_ConnectionMonitor::kinds1And3AcceptAnyDxReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, answered);
    // The AdaptorEcho owns the device through the unique_ptr, and the raw pointer is kept only to
    // read what the device received.
    auto *device = new ScriptedModel;
    device->answer(0xD4, reply);
    device->answer(0xD7, QByteArray::fromHex("0000C3050007FF"));
    AdaptorEcho adaptor{std::unique_ptr<DeviceModel>(device)};
    MonitorBench bench(&adaptor);
    plugAdaptor(bench, 1);
    bench.tick();
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, answered ? kOn : kOff));
    QCOMPARE(bench.view.versions, answered ? QStringList{QStringLiteral("P3.05.07")} : QStringList{});
    // Every unanswered attempt is followed by another, up to the tick's bound.
    QCOMPARE(device->received().count('\xD4'), answered ? 1 : 3);
}

// Kind 4 answers after one wrong reply, so it takes two polls, and the version comes from the
// model's identity.
void tst_ConnectionMonitor::kind4AnswersD7()
{
    AdaptorEcho adaptor(std::make_unique<Kind4Model>(DeviceKindRegistry::find(4)->identity()));
    auto *device = static_cast<AdaptorDeviceModel *>(adaptor.device());
    device->setWrongReplies(1);
    MonitorBench bench(&adaptor);
    plugAdaptor(bench, 4);
    bench.tick();
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, kOn));
    QCOMPARE(device->polls(), 2);
    QCOMPARE(bench.view.versions, QStringList{QStringLiteral("01.02.03.04")});
}

void tst_ConnectionMonitor::tickLengthIsBounded_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("adaptorEchoes");
    QTest::addColumn<quint64>("tickMs");
    QTest::addColumn<int>("attempts");

    // Attempts start only within the first second of a tick, three at most.
    QTest::newRow("kind 1, device silent") << 1 << true << quint64(3 * 150) << 3;
    // With the adaptor silent, the first attempt waits a second plus 150 ms, so no further attempt
    // can start within the tick's first second.
    QTest::newRow("kind 1, adaptor silent") << 1 << false << quint64(1000 + 150) << 1;
    QTest::newRow("kind 3, adaptor silent") << 3 << false << quint64(1000 + 150) << 1;
    // The card waits 500 ms per attempt, so two attempts start.
    QTest::newRow("kind 2, card silent") << 2 << true << quint64(2 * 500) << 2;
}

void tst_ConnectionMonitor::tickLengthIsBounded()
{
    QFETCH(int, kind);
    QFETCH(bool, adaptorEchoes);
    QFETCH(quint64, tickMs);
    QFETCH(int, attempts);
    AdaptorEcho adaptor(std::make_unique<ScriptedModel>());
    // The card row always mutes the adaptor echo, since kind 2 sets the session not to echo.
    adaptor.setSilent(!adaptorEchoes || kind == 2);
    MonitorBench bench(&adaptor);
    if (kind == 2)
        plugProgramCard(bench);
    else
        plugAdaptor(bench, kind);
    // The first tick only opens the port; the second is measured, and the HostWrite events count
    // its attempts.
    bench.tick();
    QCOMPARE(bench.tick(), tickMs);
    QCOMPARE(bench.wire.timesOf(MemoryWire::Event::HostWrite).size(), attempts);
}

// Unplugging makes the next write fail: the tick right after the answer is skipped, the next one
// loses its write, drops the port and turns both lamps off, and a further tick stays off.
void tst_ConnectionMonitor::failedWriteIsLostAndTheStalePortIsDropped()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1));
    device.answer(0xD7, kExpansionVersion);
    MonitorBench bench(&device);
    plugExpansion(bench);
    bench.tick();
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, kOn));
    bench.wire.unplug();
    bench.tick();  // skipped after the answer
    bench.tick();
    QCOMPARE(bench.states(), States(kOff, kOff));
    QVERIFY(!bench.session.isOpen());
        QCOMPARE(bench.view.repaints.last(), States(kOff, kOff));
    bench.tick();
    QCOMPARE(bench.states(), States(kOff, kOff));
}

// After markUpdateDone, a silent device's misses repaint nothing; the first answer lights the
// lamp, clears the flag and reads the version once.
void tst_ConnectionMonitor::afterAnUpdateASilentDeviceKeepsItsLampQuiet()
{
    ScriptedModel device;
    MonitorBench bench(&device);
    plugExpansion(bench);
    bench.tick();
    bench.monitor.markUpdateDone();
    const int repaints = bench.view.repaints.size();
    bench.tick();
    bench.tick();
    QCOMPARE(bench.view.repaints.size(), repaints);

    device.answer(0xD5, QByteArray("\x26", 1));
    device.answer(0xD7, kExpansionVersion);
    bench.tick();
    QCOMPARE(bench.states(), States(kOn, kOn));
    QVERIFY(!bench.monitor.updateDone());
    QCOMPARE(bench.view.versions.size(), 1);
}

// Choosing a kind closes the session, turns both lamps off and sets that kind's speed, port match
// and echo: 1200 with echo and the LMT-001 match for kind 3, 19200 with no echo for kind 2.
void tst_ConnectionMonitor::choosingAKindEndsTheConnection()
{
    ScriptedModel device;
    MonitorBench bench(&device);
    plugExpansion(bench);
    bench.tick();
    QVERIFY(bench.session.isOpen());

    chooseKind(bench, 3);
    QVERIFY(!bench.session.isOpen());
    QCOMPARE(bench.states(), States(kOff, kOff));
    QCOMPARE(bench.session.baudRate(), 1200u);
    QCOMPARE(bench.monitor.match().text(), QStringLiteral("LMT-001"));
    QVERIFY(bench.session.echoes());
    QCOMPARE(bench.view.repaints.last(), States(kOff, kOff));

    // The speed is set by hand first, so the change to 19200 can only come from choosing kind 2.
    bench.session.setBaudRate(1200);
    chooseKind(bench, 2);
    QCOMPARE(bench.session.baudRate(), 19200u);
    QVERIFY(!bench.session.echoes());
    QCOMPARE(bench.monitor.kind()->number(), 2);
}

// A refused open is reported once with the port name over two ticks, and cleared with an empty
// string once an open succeeds.
void tst_ConnectionMonitor::openProblemIsReportedOnceAndCleared()
{
    ScriptedModel device;
    MonitorBench bench(&device);
    plugExpansion(bench);
    bench.opener.refusal = QStringLiteral("Permission denied");
    bench.tick();
    bench.tick();
    QCOMPARE(bench.view.openProblems, QStringList{QStringLiteral("ttyUSB0: Permission denied")});
    QCOMPARE(bench.states(), States(kOff, kOff));
    bench.opener.refusal.clear();
    bench.tick();
    QCOMPARE(bench.view.openProblems.last(), QString());
    QCOMPARE(bench.states(), States(kOn, kOff));
}

QTEST_GUILESS_MAIN(tst_ConnectionMonitor)
#include "tst_ConnectionMonitor.moc"
