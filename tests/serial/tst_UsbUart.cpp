// The serial session's exchanges on virtual time: results, time-outs, purges.
#include "core/serial/ManualClock.h"
#include "core/serial/PortOpener.h"
#include "core/serial/UsbUart.h"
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
    // Each byte heard is echoed, the first firstPart bytes at once and the rest after restDelayMs.
    // The count of bytes heard carries over from block to block.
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
        // The nth byte heard is echoed after n × byteMs, truncated to whole milliseconds. At 1200
        // baud that is about 9.167 ms per byte, so the last of 250 bytes comes at 2291 ms.
        link.send(QByteArray(1, char(byte)), quint32(++m_heard * m_byteMs));
    }

private:
    double m_byteMs;
    int m_heard = 0;
};

// clock is declared first because wire and uart are both built with it, and members are built in
// the order they are declared.
struct Bench {
    explicit Bench(DeviceModel *model)
        : wire(clock, model)
        , uart(clock)
    {
        // The UART owns a MemoryPort on the wire, so each Bench starts open.
        uart.attachPort(std::make_unique<MemoryPort>(wire));
    }
    ManualClock clock;
    MemoryWire wire;
    UsbUart uart;
};

// Copies the first n bytes of the receive buffer. n must not exceed its 250 bytes.
QByteArray rx(const UsbUart &uart, int n)
{
    return QByteArray(reinterpret_cast<const char *>(uart.receiveBuffer().data()), n);
}
}

class TestUsbUart : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void readReply_data();
    void readReply();
    void readReplyPurgesBothDirectionsAfterTimeOut();
    void legacyModeWaitsBeforeEveryReply();
    void sendByte_data();
    void sendByte();
    void sendByteFailsWhenTheWriteFails();
    void sendBlock_data();
    void sendBlock();
    void writePauseHoldsTheBlockFor500Ms();
    void echoOfALongBlockOnASlowLineIsWaitedFor();
    void sendBlockRefusesAnEchoLargerThanTheReceiveBuffer();
    void closedPortIsNeverTouched();
    void cancelledSessionFailsAtOnce();
};

// A new UART has a 250-byte receive buffer filled with zeros and a 100-byte transmit buffer. It
// starts closed, at 19200 baud, with both states Off.
void TestUsbUart::defaults()
{
    ManualClock clock;
    UsbUart uart(clock);
    QCOMPARE(uart.baudRate(), 19200u);
    QCOMPARE(uart.matchText(), QStringLiteral("SILICON_LABORATORIES-0001"));
    QVERIFY(!uart.isOpen());
    QCOMPARE(uart.adaptorState(), ConnectionState::Off);
    QCOMPARE(uart.deviceState(), ConnectionState::Off);
    QVERIFY(std::all_of(uart.receiveBuffer().begin(), uart.receiveBuffer().end(), [](quint8 b) { return b == 0; }));
    QCOMPARE(int(uart.receiveBuffer().size()), 250);
    QCOMPARE(int(uart.transmitBuffer().size()), 100);
}

// result holds the codes readReply returns: 0 for all bytes, 2 for a time-out and 3 for a short
// read. bytesRead is the UART's count after the read.
void TestUsbUart::readReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint32>("readIntervalMs");
    QTest::addColumn<quint32>("replyDelayMs");
    QTest::addColumn<int>("result");
    QTest::addColumn<quint32>("bytesRead");
    QTest::addColumn<quint64>("elapsedMs");

    const QByteArray seven = QByteArray::fromHex("01020A07000000");
    QTest::newRow("all 7 bytes at once") << seven << 0u << 0u << 0 << 7u << quint64(0);
    QTest::newRow("all 7 bytes after 120 ms") << seven << 0u << 120u << 0 << 7u << quint64(120);
    QTest::newRow("nothing: time-out after 500 ms") << QByteArray() << 0u << 0u << 2 << 0u << quint64(500);
    QTest::newRow("too late: time-out") << seven << 0u << 600u << 2 << 0u << quint64(500);
    // A time-out still counts the 3 bytes that came, but the test compares the buffer only when
    // the result is 0.
    QTest::newRow("3 of 7, driver waits: time-out") << seven.left(3) << 0u << 0u << 2 << 3u << quint64(500);
    QTest::newRow("3 of 7, driver finishes short") << seven.left(3) << 20u << 0u << 3 << 3u << quint64(20);
}

// sendByte returns 0 on success. With echoes off it takes no virtual time, so nowMs measures
// readReply alone.
void TestUsbUart::readReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(quint32, readIntervalMs);
    QFETCH(quint32, replyDelayMs);
    QFETCH(int, result);
    QFETCH(quint32, bytesRead);
    QFETCH(quint64, elapsedMs);

    ScriptedModel device;
    device.answer(0xD7, reply, replyDelayMs);
    Bench bench(&device);
    bench.uart.setEchoes(false);
    bench.wire.setReadInterval(readIntervalMs);
    QCOMPARE(bench.uart.sendByte(0xD7), 0);
    QCOMPARE(int(bench.uart.readReply(7, 500)), result);
    QCOMPARE(bench.uart.bytesRead(), bytesRead);
    QCOMPARE(bench.clock.nowMs(), elapsedMs);
    if (result == 0)
        QCOMPARE(rx(bench.uart, 7), reply);
}

// The answer comes at 700 ms, after the 150 ms read has given up. The last event must be a purge
// of both directions at 150.
void TestUsbUart::readReplyPurgesBothDirectionsAfterTimeOut()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1), 700);
    Bench bench(&device);
    bench.uart.setEchoes(false);
    QCOMPARE(bench.uart.sendByte(0xD5), 0);
    QCOMPARE(bench.uart.readReply(1, 150), 2);

    const auto &last = bench.wire.trace().constLast();
    QCOMPARE(last.type, MemoryWire::Event::Purge);
    QCOMPARE(last.value, int(SerialPort::PurgeAll));
    QCOMPARE(last.atMs, quint64(150));
}

// In legacy mode every readReply first waits 100 ms. The immediate answer therefore arrives at
// 100, and the second read, with nothing to take, ends at 100 + 100 + 150 = 350.
void TestUsbUart::legacyModeWaitsBeforeEveryReply()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1));
    Bench bench(&device);
    bench.uart.setEchoes(false);
    bench.uart.setLegacyMode(true);
    QCOMPARE(bench.uart.sendByte(0xD5), 0);
    QCOMPARE(bench.uart.bytesWritten(), 1u);
    QCOMPARE(bench.uart.readReply(1, 150), 0);
    QCOMPARE(bench.clock.nowMs(), quint64(100));
    QCOMPARE(bench.uart.readReply(1, 150), 2);
    QCOMPARE(bench.clock.nowMs(), quint64(100 + 100 + 150));
}

// directUsb turns the UART's echo handling off. rx0 is the first receive-buffer byte expected
// after sendByte.
void TestUsbUart::sendByte_data()
{
    QTest::addColumn<bool>("directUsb");
    QTest::addColumn<bool>("adaptorEchoes");
    QTest::addColumn<quint64>("elapsedMs");
    QTest::addColumn<quint8>("rx0");

    // rx0 starts as 0x5A so that a read that does not happen shows.
    QTest::newRow("direct USB reads nothing back") << true << false << quint64(0) << quint8(0x5A);
    QTest::newRow("echo consumed at once") << false << true << quint64(0) << quint8(0xD4);
    QTest::newRow("missing echo waits 1000 ms") << false << false << quint64(1000) << quint8(0x5A);
}

void TestUsbUart::sendByte()
{
    QFETCH(bool, directUsb);
    QFETCH(bool, adaptorEchoes);
    QFETCH(quint64, elapsedMs);
    QFETCH(quint8, rx0);

    AdaptorEcho adaptor(nullptr);
    adaptor.setSilent(!adaptorEchoes);
    Bench bench(&adaptor);
    bench.uart.setEchoes(!directUsb);
    bench.uart.setReplyByte(0x5A);
    QCOMPARE(bench.uart.sendByte(0xD4), 0);
    QCOMPARE(bench.clock.nowMs(), elapsedMs);
    // The echo overwrites the preset 0x5A only when it is read. The other two rows keep 0x5A,
    // including the row that waits 1000 ms for an echo that never comes.
    QCOMPARE(bench.uart.receiveBuffer()[0], rx0);
    // The command is staged in the transmit buffer, whether or not an echo follows.
    QCOMPARE(bench.uart.transmitBuffer()[0], quint8(0xD4));
    QCOMPARE(bench.wire.written(), QByteArray("\xD4", 1));
    // The receive queue is cleared before the command goes out.
    QCOMPARE(bench.wire.trace().first().type, MemoryWire::Event::Purge);
    QCOMPARE(bench.wire.trace().first().value, int(SerialPort::PurgeRxClear));
}

// A failed write returns 1 and counts no bytes written.
void TestUsbUart::sendByteFailsWhenTheWriteFails()
{
    ScriptedModel device;
    Bench bench(&device);
    bench.wire.unplug();
    QCOMPARE(bench.uart.sendByte(0xD5), 1);
    QCOMPARE(bench.uart.bytesWritten(), 0u);
}

// Each row gives the virtual time and the number of host reads. In "10 then 6" the second read
// takes the six late bytes at 60 ms.
void TestUsbUart::sendBlock_data()
{
    QTest::addColumn<int>("echoFirstPart");
    QTest::addColumn<quint32>("echoRestDelayMs");
    QTest::addColumn<quint64>("elapsedMs");
    QTest::addColumn<int>("reads");

    // A driver that finishes a read after a 20 ms gap, as one with an interval time-out.
    QTest::newRow("whole echo") << 16 << 0u << quint64(0) << 1;
    QTest::newRow("10 then 6: remainder read") << 10 << 60u << quint64(60) << 2;
    QTest::newRow("10 then nothing: remainder times out") << 10 << 1000u << quint64(20 + 100) << 2;
    // 16 bytes take 10 ms on the line at 19200 baud, added to the echo wait.
    QTest::newRow("no echo: 200 ms and the line time") << 0 << 1000u << quint64(200 + 10) << 1;
}

// The block 0x10 to 0x1F goes in as a raw pointer and length. A return of 0 means success, with
// all 16 bytes counted as written.
void TestUsbUart::sendBlock()
{
    QFETCH(int, echoFirstPart);
    QFETCH(quint32, echoRestDelayMs);
    QFETCH(quint64, elapsedMs);
    QFETCH(int, reads);

    SplitEcho adaptor(echoFirstPart, echoRestDelayMs);
    Bench bench(&adaptor);
    bench.wire.setReadInterval(20);
    QByteArray block;
    for (int i = 0; i < 16; ++i)
        block.append(char(0x10 + i));
    QCOMPARE(bench.uart.sendBlock(reinterpret_cast<const quint8 *>(block.constData()), 16), 0);
    QCOMPARE(bench.uart.bytesWritten(), 16u);
    QCOMPARE(bench.clock.nowMs(), elapsedMs);
    QCOMPARE(bench.wire.timesOf(MemoryWire::Event::HostRead).size(), reads);
}

// One write at 0 and one read at 500 bring the echo into the receive buffer. With echoes off, the
// second block adds only its 500 ms pause, ending at 1000.
void TestUsbUart::writePauseHoldsTheBlockFor500Ms()
{
    AdaptorEcho adaptor(nullptr);
    Bench bench(&adaptor);
    bench.uart.setWritePause(true);
    const quint8 block[3] = {0x00, 0x01, 0xAA};
    QCOMPARE(bench.uart.sendBlock(block, 3), 0);
    QCOMPARE(bench.wire.timesOf(MemoryWire::Event::HostWrite), QVector<quint64>{0});
    QCOMPARE(bench.wire.timesOf(MemoryWire::Event::HostRead), QVector<quint64>{500});
    QCOMPARE(rx(bench.uart, 3), QByteArray("\x00\x01\xAA", 3));

    bench.uart.setEchoes(false);
    QCOMPARE(bench.uart.sendBlock(block, 3), 0);
    QCOMPARE(bench.clock.nowMs(), quint64(1000));
}

void TestUsbUart::echoOfALongBlockOnASlowLineIsWaitedFor()
{
    // 250 bytes at 1200 baud take 2292 ms to go out and echo back, far more
    // than the 500 + 200 ms the reference waited after its write completed.
    LineEcho adaptor(11000.0 / 1200);
    Bench bench(&adaptor);
    // The rate must be set before sending, so that the echo wait covers the block's time on a 1200
    // baud line.
    bench.uart.setBaudRate(1200);
    bench.uart.setWritePause(true);
    QByteArray block(250, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i);
    QCOMPARE(bench.uart.sendBlock(reinterpret_cast<const quint8 *>(block.constData()), 250), 0);
    // All 250 echo bytes fill the receive buffer exactly, and none remain on the wire.
    QCOMPARE(bench.uart.bytesRead(), 250u);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bench.uart.receiveBuffer().data()), 250), block);
    QCOMPARE(bench.wire.pendingBytes(), 0);
    // The write pause, the usual echo wait and the block's 2292 ms on the line.
    QVERIFY(bench.clock.nowMs() <= 500 + 200 + 2292);
}

void TestUsbUart::sendBlockRefusesAnEchoLargerThanTheReceiveBuffer()
{
    AdaptorEcho adaptor(nullptr);
    Bench bench(&adaptor);
    const QByteArray block(251, '\x11');
    // An echo of 251 bytes would not fit the 250-byte receive buffer, so the block is refused with
    // 1 before anything is written.
    QCOMPARE(bench.uart.sendBlock(reinterpret_cast<const quint8 *>(block.constData()), 251), 1);
    QVERIFY(bench.wire.written().isEmpty());

    bench.uart.setEchoes(false);
    // Without an echo to receive, the 251 bytes are written whole.
    QCOMPARE(bench.uart.sendBlock(reinterpret_cast<const quint8 *>(block.constData()), 251), 0);
    QCOMPARE(bench.wire.written().size(), 251);
}

// When closed, sendByte returns 1 and readReply returns 2 at once. write fails, the wire sees
// nothing and no time passes.
void TestUsbUart::closedPortIsNeverTouched()
{
    ScriptedModel device;
    Bench bench(&device);
    bench.uart.closePort();
    QVERIFY(!bench.uart.isOpen());
    QCOMPARE(bench.uart.sendByte(0xD5), 1);
    QCOMPARE(bench.uart.readReply(1, 150), 2);
    const quint8 command = 0xD5;
    QVERIFY(!bench.uart.write(&command, 1));
    QVERIFY(bench.wire.trace().isEmpty());
    QCOMPARE(bench.clock.nowMs(), quint64(0));
}

// Ending the program cancels the clock's waits: the session then neither
// waits nor touches its port, so whatever exchange comes next fails at once.
void TestUsbUart::cancelledSessionFailsAtOnce()
{
    ScriptedModel device;
    device.answer(0xD5, QByteArray("\x26", 1), 100);
    Bench bench(&device);
    bench.uart.setEchoes(false);
    bench.uart.setWritePause(true);
    // After cancelWaits, every exchange fails at once, and waitMs(500) does not move the clock.
    bench.clock.cancelWaits();

    const quint8 block[3] = {0x00, 0x01, 0xAA};
    QCOMPARE(bench.uart.sendByte(0xD5), 1);
    QCOMPARE(int(bench.uart.readReply(1, 150)), int(UsbUart::ReplyTimedOut));
    QCOMPARE(bench.uart.sendBlock(block, 3), 1);
    QVERIFY(!bench.uart.readTimed(1, 1000));
    bench.clock.waitMs(500);
    QVERIFY(bench.wire.trace().isEmpty());
    QCOMPARE(bench.clock.nowMs(), quint64(0));

    // A port that is there is not opened again.
    struct WireOpener : PortOpener {
        explicit WireOpener(MemoryWire &wire)
            : wire(wire)
        {
        }
        // Ignores the name and returns a new MemoryPort on the bench's wire, so an opening would
        // succeed if the UART attempted one.
        std::unique_ptr<SerialPort> open(const QString &, QString *) override
        {
            return std::make_unique<MemoryPort>(wire);
        }
        MemoryWire &wire;
    } opener(bench.wire);
    bench.uart.closePort();
    bench.uart.setPortOpener(&opener);
    bench.uart.setPortOverride(QStringLiteral("ttyUSB0"));
    // Even with the override set and a working opener, open returns 1 and the UART stays closed.
    QCOMPARE(bench.uart.open(), 1);
    QVERIFY(!bench.uart.isOpen());
}

QTEST_GUILESS_MAIN(TestUsbUart)
#include "tst_UsbUart.moc"
