// The serial session's exchanges on virtual time: what they read, their
// results, time-outs and clears.
#include "core/serial/ManualClock.h"
#include "core/serial/PortOpener.h"
#include "core/serial/SerialSession.h"
#include "sim/AdaptorEcho.h"
#include "sim/DeviceLink.h"
#include "sim/MemoryPort.h"
#include "sim/MemoryWire.h"
#include "sim/ScriptedModel.h"

#include <QtTest>

namespace {
// Echoes the first part of what it hears at once and the rest later, as an
// adaptor whose echo arrives in two pieces.
class SplitEcho : public DeviceModel
{
public:
    // Each byte heard is echoed back. The first firstPart bytes come at once and the rest after
    // restDelayMs. For example, with (10, 60) bytes 1 to 10 come at once and bytes 11 to 16 come
    // after 60 ms.
    SplitEcho(int firstPart, quint32 restDelayMs)
        : m_firstPart(firstPart)
        , m_restDelayMs(restDelayMs)
    {
    }
    void onByte(quint8 byte, DeviceLink &link) override
    {
        link.send(QByteArray(1, char(byte)), m_heard++ < m_firstPart ? 0 : m_restDelayMs);
    }

private:
    // This is the number of bytes to echo without delay. m_heard counts the bytes heard so far,
    // across every block.
    int m_firstPart;
    quint32 m_restDelayMs;
    int m_heard = 0;
};

// An adaptor on a slow line: each byte's echo comes back as it goes out.
class LineEcho : public DeviceModel
{
public:
    explicit LineEcho(double byteMs)
        : m_byteMs(byteMs)
    {
    }
    void onByte(quint8 byte, DeviceLink &link) override
    {
        // The nth byte heard is echoed after n × byteMs, cut to whole milliseconds by the cast.
        // With 11000 / 1200 ≈ 9.167 ms, the 250th byte comes after 2291 ms.
        link.send(QByteArray(1, char(byte)), quint32(++m_heard * m_byteMs));
    }

private:
    double m_byteMs;
    int m_heard = 0;
};

// The members are built in the order they are declared. clock must come before wire and session,
// because both are given it in the initializer list, so reordering the members would hand them an
// unbuilt clock.
struct Bench {
    explicit Bench(DeviceModel *model)
        : wire(clock, model)
        , session(clock)
    {
        // The session owns a MemoryPort on the wire, so every Bench starts with an open port.
        session.attachPort(std::make_unique<MemoryPort>(wire));
    }
    // Everything the session's reads took off the line, in order.
    QByteArray bytesRead() const
    {
        QByteArray all;
        for (const MemoryWire::Event &event : wire.trace())
            if (event.type == MemoryWire::Event::HostRead)
                all += event.bytes;
        return all;
    }
    ManualClock clock;
    MemoryWire wire;
    SerialSession session;
};
}
// This declaration lets a data column hold the reply result.
Q_DECLARE_METATYPE(SerialSession::ReplyResult)

class tst_SerialSession : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void readReply_data();
    void readReply();
    void readReplyClearsBothDirectionsAfterTimeOut();
    void replyByteIsOnlyWhatCameInTime_data();
    void replyByteIsOnlyWhatCameInTime();
    void sendByte_data();
    void sendByte();
    void sendByteFailsWhenTheWriteFails();
    void sendBlock_data();
    void sendBlock();
    void writePauseHoldsTheBlockFor500Ms();
    void echoOfALongBlockOnASlowLineIsWaitedFor();
    void sendBlockRefusesAnEchoLargerThanAReadTakes();
    void closedPortIsNeverTouched();
    void cancelledSessionFailsAtOnce();
};

// A session with no port attached uses 19200 baud, expects echoes, has no write pause and is
// closed.
void tst_SerialSession::defaults()
{
    ManualClock clock;
    SerialSession session(clock);
    QCOMPARE(session.baudRate(), 19200u);
    QVERIFY(session.echoes());
    QVERIFY(!session.writePause());
    QVERIFY(!session.isOpen());
}

void tst_SerialSession::readReply_data()
{
    // A read interval of 0 stands for a driver that waits for the full count, and 20 for one that
    // ends a read after a 20 ms gap. elapsedMs is the virtual clock after readReply(7, 500).
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint32>("readIntervalMs");
    QTest::addColumn<quint32>("replyDelayMs");
    QTest::addColumn<SerialSession::ReplyResult>("result");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint64>("elapsedMs");

    using R = SerialSession::ReplyResult;
    const QByteArray seven = QByteArray::fromHex("01020A07000000");
    QTest::newRow("all 7 bytes at once") << seven << 0u << 0u << R::Complete << seven << quint64(0);
    QTest::newRow("all 7 bytes after 120 ms") << seven << 0u << 120u << R::Complete << seven << quint64(120);
    QTest::newRow("nothing: time-out after 500 ms") << QByteArray() << 0u << 0u << R::TimedOut << QByteArray()
                                                    << quint64(500);
    QTest::newRow("too late: time-out") << seven << 0u << 600u << R::TimedOut << QByteArray() << quint64(500);
    // The three bytes that arrived are kept even though the result is a time-out after the full
    // 500 ms.
    QTest::newRow("3 of 7, driver waits: time-out") << seven.left(3) << 0u << 0u << R::TimedOut
                                                    << QByteArray::fromHex("01020A") << quint64(500);
    // With a 20 ms gap, the read ends at 20 ms with 3 of the 7 bytes, which the session calls
    // short.
    QTest::newRow("3 of 7, driver finishes short") << seven.left(3) << 20u << 0u << R::Short
                                                   << QByteArray::fromHex("01020A") << quint64(20);
}

void tst_SerialSession::readReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(quint32, readIntervalMs);
    QFETCH(quint32, replyDelayMs);
    QFETCH(SerialSession::ReplyResult, result);
    QFETCH(QByteArray, bytes);
    QFETCH(quint64, elapsedMs);

    // With echoes off, the only bytes on the line are the reply. The exchange starts at virtual
    // time 0, so nowMs is readReply's own time.
    ScriptedModel device;
    device.answer(0xD7, reply, replyDelayMs);
    Bench bench(&device);
    bench.session.setEchoes(false);
    bench.wire.setReadInterval(readIntervalMs);
    QVERIFY(bench.session.sendByte(0xD7));
    const SerialSession::Reply got = bench.session.readReply(7, 500);
    QCOMPARE(got.result, result);
    QCOMPARE(got.bytes, bytes);
    QCOMPARE(bench.clock.nowMs(), elapsedMs);
}

// The answer is due at 700 ms but the read gives up at 150 ms. The last traced event must then be
// a clear of both directions at that moment.
void tst_SerialSession::readReplyClearsBothDirectionsAfterTimeOut()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1), 700);
    Bench bench(&device);
    bench.session.setEchoes(false);
    QVERIFY(bench.session.sendByte(0xD5));
    QCOMPARE(bench.session.readReply(1, 150).result, SerialSession::ReplyResult::TimedOut);

    const auto &last = bench.wire.trace().constLast();
    QCOMPARE(last.type, MemoryWire::Event::Clear);
    QCOMPARE(last.value, int(QSerialPort::AllDirections));
    QCOMPARE(last.atMs, quint64(150));
}

// A reply byte is the byte the read brought, never one an earlier read left.
void tst_SerialSession::replyByteIsOnlyWhatCameInTime_data()
{
    // A reply of -1 means that no byte is expected. 1100 ms is later than the 1000 ms that
    // readReplyByte waits.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<quint32>("delayMs");
    QTest::addColumn<int>("reply");

    QTest::newRow("in time") << QByteArray("\xD7", 1) << 100u << 0xD7;
    QTest::newRow("too late") << QByteArray("\xD7", 1) << 1100u << -1;
    QTest::newRow("nothing") << QByteArray() << 0u << -1;
}

void tst_SerialSession::replyByteIsOnlyWhatCameInTime()
{
    QFETCH(QByteArray, answer);
    QFETCH(quint32, delayMs);
    QFETCH(int, reply);

    // The echo is the last byte read before the reply is awaited.
    auto *device = new ScriptedModel;
    // The answer 0xD7 differs from the command 0xD6. If the session returned the echo instead of
    // the reply, the test would see 0xD6 and fail.
    device->answer(0xD6, answer, delayMs);
    // AdaptorEcho takes ownership of the model through the unique_ptr, so the raw new is not
    // deleted here.
    AdaptorEcho adaptor{std::unique_ptr<DeviceModel>(device)};
    Bench bench(&adaptor);
    QVERIFY(bench.session.sendByte(0xD6));
    const std::optional<quint8> got = bench.session.readReplyByte(1000);
    QCOMPARE(got.has_value(), reply >= 0);
    if (got)
        QCOMPARE(int(*got), reply);
}

// echoes says whether the session reads its own echo back, and adaptorEchoes whether the adaptor
// sends one. leftOnTheLine is what a later read still finds.
void tst_SerialSession::sendByte_data()
{
    QTest::addColumn<bool>("echoes");
    QTest::addColumn<bool>("adaptorEchoes");
    QTest::addColumn<quint64>("elapsedMs");
    QTest::addColumn<QByteArray>("leftOnTheLine");

    QTest::newRow("direct USB reads nothing back") << false << true << quint64(0) << QByteArray("\xD4", 1);
    QTest::newRow("echo consumed at once") << true << true << quint64(0) << QByteArray();
    QTest::newRow("missing echo waits 1000 ms") << true << false << quint64(1000) << QByteArray();
}

void tst_SerialSession::sendByte()
{
    QFETCH(bool, echoes);
    QFETCH(bool, adaptorEchoes);
    QFETCH(quint64, elapsedMs);
    QFETCH(QByteArray, leftOnTheLine);

    // An adaptor that only echoes, with no device model behind it. When silent, it sends nothing.
    AdaptorEcho adaptor(nullptr);
    adaptor.setSilent(!adaptorEchoes);
    Bench bench(&adaptor);
    bench.session.setEchoes(echoes);
    // sendByte returns true in every row, including the row where the expected echo never comes
    // after its 1000 ms wait.
    QVERIFY(bench.session.sendByte(0xD4));
    QCOMPARE(bench.clock.nowMs(), elapsedMs);
    QCOMPARE(bench.wire.written(), QByteArray("\xD4", 1));
    // The receive queue is cleared before the command goes out.
    QCOMPARE(bench.wire.trace().first().type, MemoryWire::Event::Clear);
    QCOMPARE(bench.wire.trace().first().value, int(QSerialPort::Input));
    // A read of one byte with no wait shows whether the echo was left behind. It is left only when
    // the session does not expect echoes.
    QCOMPARE(bench.session.readTimed(1, 0).bytes, leftOnTheLine);
}

void tst_SerialSession::sendByteFailsWhenTheWriteFails()
{
    ScriptedModel device;
    Bench bench(&device);
    // With the wire unplugged the write fails, and sendByte reports this.
    bench.wire.unplug();
    QVERIFY(!bench.session.sendByte(0xD5));
}

// Each row gives the expected virtual time, the number of host reads and how many echo bytes those
// reads took. In "10 then nothing", the first read ends at its 20 ms gap and the read for the rest
// times out after 100 ms, giving 120.
void tst_SerialSession::sendBlock_data()
{
    QTest::addColumn<int>("echoFirstPart");
    QTest::addColumn<quint32>("echoRestDelayMs");
    QTest::addColumn<quint64>("elapsedMs");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("echoBytesTaken");

    // A driver that finishes a read after a 20 ms gap, as one with an interval time-out.
    QTest::newRow("whole echo") << 16 << 0u << quint64(0) << 1 << 16;
    QTest::newRow("10 then 6: remainder read") << 10 << 60u << quint64(60) << 2 << 16;
    QTest::newRow("10 then nothing: remainder times out") << 10 << 1000u << quint64(20 + 100) << 2 << 10;
    // 16 bytes take 10 ms on the line at 19200 baud, added to the echo wait.
    QTest::newRow("no echo: 200 ms and the line time") << 0 << 1000u << quint64(200 + 10) << 1 << 0;
}

// The 16-byte block runs 0x10 to 0x1F. The reads must bring back exactly the first echoBytesTaken
// bytes of it, in order.
void tst_SerialSession::sendBlock()
{
    QFETCH(int, echoFirstPart);
    QFETCH(quint32, echoRestDelayMs);
    QFETCH(quint64, elapsedMs);
    QFETCH(int, reads);
    QFETCH(int, echoBytesTaken);

    SplitEcho adaptor(echoFirstPart, echoRestDelayMs);
    Bench bench(&adaptor);
    bench.wire.setReadInterval(20);
    QByteArray block;
    for (int i = 0; i < 16; ++i)
        block.append(char(0x10 + i));
    QVERIFY(bench.session.sendBlock(block));
    QCOMPARE(bench.wire.written(), block);
    QCOMPARE(bench.clock.nowMs(), elapsedMs);
    QCOMPARE(bench.wire.timesOf(MemoryWire::Event::HostRead).size(), reads);
    QCOMPARE(bench.bytesRead(), block.left(echoBytesTaken));
}

// With the pause, the write happens at 0 and the echo is read once, at 500 ms. With echoes off,
// the second block still waits its 500 ms and nothing more, which ends exactly at 1000.
void tst_SerialSession::writePauseHoldsTheBlockFor500Ms()
{
    AdaptorEcho adaptor(nullptr);
    Bench bench(&adaptor);
    bench.session.setWritePause(true);
    const QByteArray block = QByteArray::fromHex("0001AA");
    QVERIFY(bench.session.sendBlock(block));
    QCOMPARE(bench.wire.timesOf(MemoryWire::Event::HostWrite), QVector<quint64>{0});
    QCOMPARE(bench.wire.timesOf(MemoryWire::Event::HostRead), QVector<quint64>{500});
    QCOMPARE(bench.bytesRead(), block);

    bench.session.setEchoes(false);
    QVERIFY(bench.session.sendBlock(block));
    QCOMPARE(bench.clock.nowMs(), quint64(1000));
}

void tst_SerialSession::echoOfALongBlockOnASlowLineIsWaitedFor()
{
    // 250 bytes at 1200 baud take 2292 ms to go out and echo back, far more
    // than the 500 + 200 ms the reference waited after its write completed.
    LineEcho adaptor(11000.0 / 1200);
    Bench bench(&adaptor);
    // The baud rate is set before the block goes out, so the echo wait allows for the time 250
    // bytes take at 1200 baud.
    bench.session.setBaudRate(1200);
    bench.session.setWritePause(true);
    QByteArray block(250, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i);
    QVERIFY(bench.session.sendBlock(block));
    QCOMPARE(bench.bytesRead(), block);
    // Nothing may be left on the wire, or the next exchange would read the tail of this echo.
    QCOMPARE(bench.wire.pendingBytes(), 0);
    // The write pause, the usual echo wait and the block's 2292 ms on the line.
    QVERIFY(bench.clock.nowMs() <= 500 + 200 + 2292);
}

void tst_SerialSession::sendBlockRefusesAnEchoLargerThanAReadTakes()
{
    AdaptorEcho adaptor(nullptr);
    Bench bench(&adaptor);
    // A 250-byte block is echoed in full in the previous test. 251 bytes with echoes on is refused
    // before anything is written.
    const QByteArray block(251, '\x11');
    QVERIFY(!bench.session.sendBlock(block));
    QVERIFY(bench.wire.written().isEmpty());

    // With no echo to read, the same 251 bytes are written in full.
    bench.session.setEchoes(false);
    QVERIFY(bench.session.sendBlock(block));
    QCOMPARE(bench.wire.written().size(), 251);
}

// After closePort, every call fails without touching the wire. readReply returns a time-out at
// once, without waiting its 150 ms.
void tst_SerialSession::closedPortIsNeverTouched()
{
    ScriptedModel device;
    Bench bench(&device);
    bench.session.closePort();
    QVERIFY(!bench.session.isOpen());
    QVERIFY(!bench.session.sendByte(0xD5));
    QCOMPARE(bench.session.readReply(1, 150).result, SerialSession::ReplyResult::TimedOut);
    QVERIFY(!bench.session.write(QByteArray("\xD5", 1)));
    QVERIFY(bench.wire.trace().isEmpty());
    QCOMPARE(bench.clock.nowMs(), quint64(0));
}

// Ending the program cancels the clock's waits: the session then neither
// waits nor touches its port, so whatever exchange comes next fails at once.
void tst_SerialSession::cancelledSessionFailsAtOnce()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1), 100);
    Bench bench(&device);
    bench.session.setEchoes(false);
    bench.session.setWritePause(true);
    // Once the waits are cancelled, even the clock's own waitMs(500) leaves the time at 0.
    bench.clock.cancelWaits();

    QVERIFY(!bench.session.sendByte(0xD5));
    QCOMPARE(bench.session.readReply(1, 150).result, SerialSession::ReplyResult::TimedOut);
    QVERIFY(!bench.session.sendBlock(QByteArray::fromHex("0001AA")));
    QVERIFY(!bench.session.readTimed(1, 1000).finished);
    bench.clock.waitMs(500);
    QVERIFY(bench.wire.trace().isEmpty());
    QCOMPARE(bench.clock.nowMs(), quint64(0));

    // A port that is there is not opened again.
    struct WireOpener : PortOpener {
        // Ignores the name and gives a new MemoryPort on the bench's wire, so an open could
        // succeed if the session tried it.
        explicit WireOpener(MemoryWire &wire)
            : wire(wire)
        {
        }
        std::unique_ptr<SerialPort> open(const QString &, QString *) override
        {
            return std::make_unique<MemoryPort>(wire);
        }
        MemoryWire &wire;
    } opener(bench.wire);
    bench.session.closePort();
    bench.session.setPortOpener(&opener);
    // Even with an opener that would succeed, the session refuses to open once the waits are
    // cancelled.
    QVERIFY(!bench.session.open(QStringLiteral("ttyUSB0")));
    QVERIFY(!bench.session.isOpen());
}

QTEST_GUILESS_MAIN(tst_SerialSession)
#include "tst_SerialSession.moc"
