// The session in real time over a pseudo-terminal, against lumetra-sim.
#include "core/serial/QtSerialPort.h"
#include "core/serial/SteadyClock.h"
#include "core/serial/UsbUart.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

class TestUsbUartPty : public QObject
{
    Q_OBJECT

private slots:
    void exchangesWithTheSimulatorAndNoticesItsGoing();
};

void TestUsbUartPty::exchangesWithTheSimulatorAndNoticesItsGoing()
{
    QProcess sim;
    // The simulator echoes each byte and answers the two scripted commands; its first output line
    // is the pseudo-terminal's path.
    sim.start(QStringLiteral(LUMETRA_SIM),
              {QStringLiteral("--echo"), QStringLiteral("--answer"), QStringLiteral("D5=26"),
               QStringLiteral("--answer"), QStringLiteral("D7=01020A07000000@30")});
    QVERIFY(sim.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QVERIFY(path.startsWith(QLatin1Char('/')));

    QString error;
    auto port = QtSerialPort::open(path, &error);
    QVERIFY2(port, qPrintable(error));
    QVERIFY(port->configure(19200));

    SteadyClock clock;
    UsbUart uart(clock);
    uart.attachPort(std::move(port));

    // The echo fills the receive buffer first, so the scripted answer needs its own readReply.
    QCOMPARE(uart.sendByte(0xD5), 0);
    QCOMPARE(uart.receiveBuffer()[0], quint8(0xD5));  // the echo
    QCOMPARE(uart.readReply(1, 150), 0);
    QCOMPARE(uart.receiveBuffer()[0], quint8(0x26));

    QCOMPARE(uart.sendByte(0xD7), 0);
    QCOMPARE(uart.readReply(7, 500), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(uart.receiveBuffer().data()), 7),
             QByteArray::fromHex("01020A07000000"));

    QElapsedTimer waited;
    // Nothing answers 0xAA, so readReply is expected to return 2, and only after its full 150 ms;
    // the timer starts after sendByte so that only the wait is measured.
    QCOMPARE(uart.sendByte(0xAA), 0);
    waited.start();
    QCOMPARE(uart.readReply(1, 150), 2);
    QVERIFY(waited.elapsed() >= 150);

    // Once the simulator has exited, a send is expected to fail with 1, unlike the timeout's 2.
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(uart.sendByte(0xD5), 1);
}

QTEST_GUILESS_MAIN(TestUsbUartPty)
#include "tst_UsbUartPty.moc"
