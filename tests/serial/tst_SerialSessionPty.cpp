// The session in real time over a pseudo-terminal, against lumetra-sim.
#include "support/PseudoTerminal.h"

#include "core/serial/QtSerialPort.h"
#include "core/serial/SteadyClock.h"
#include "core/serial/SerialSession.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {
// The speed the line is set to, as the terminal's other end sees it.
speed_t lineSpeed(const PseudoTerminal &terminal)
{
    termios settings{};
    return ::tcgetattr(terminal.master, &settings) == 0 ? ::cfgetospeed(&settings) : B0;
}
}

class tst_SerialSessionPty : public QObject
{
    Q_OBJECT

private slots:
    void exchangesWithTheSimulatorAndNoticesItsGoing();
    void pacedAnswersComeNoSoonerThanTheLineAllows();
    void aHeldDeviceIsRefusedUnderEveryName_data();
    void aHeldDeviceIsRefusedUnderEveryName();
};

void tst_SerialSessionPty::exchangesWithTheSimulatorAndNoticesItsGoing()
{
    QProcess sim;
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
    SerialSession session(clock);
    session.attachPort(std::move(port));

    // The echo is taken with the command, so the reply read gets the answer.
    QVERIFY(session.sendByte(0xD5));
    QCOMPARE(session.readReplyByte(150), std::optional<quint8>(0x26));

    QVERIFY(session.sendByte(0xD7));
    const SerialSession::Reply version = session.readReply(7, 500);
    QCOMPARE(version.result, SerialSession::ReplyResult::Complete);
    QCOMPARE(version.bytes, QByteArray::fromHex("01020A07000000"));

    QElapsedTimer waited;
    QVERIFY(session.sendByte(0xAA));
    waited.start();
    QCOMPARE(session.readReply(1, 150).result, SerialSession::ReplyResult::TimedOut);
    QVERIFY(waited.elapsed() >= 150);

    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QVERIFY(!session.sendByte(0xD5));
}

// At 1200 baud a byte takes 11 / 1200 s on the line: the question, the
// device's 30 ms and the seven bytes of its answer take 103.3 ms at least,
// however early the simulator takes the question in.
void tst_SerialSessionPty::pacedAnswersComeNoSoonerThanTheLineAllows()
{
    QProcess sim;
    sim.start(QStringLiteral(LUMETRA_SIM), {QStringLiteral("--baud-pace"), QStringLiteral("--answer"),
                                            QStringLiteral("D7=01020A07000000@30")});
    QVERIFY(sim.waitForReadyRead(5000));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QString error;
    auto port = QtSerialPort::open(path, &error);
    QVERIFY2(port, qPrintable(error));
    QVERIFY(port->configure(1200));
    SteadyClock clock;
    SerialSession session(clock);
    session.setEchoes(false);
    session.attachPort(std::move(port));

    for (int i = 0; i < 3; ++i) {
        QElapsedTimer waited;
        waited.start();
        QVERIFY(session.sendByte(0xD7));
        QCOMPARE(session.readReply(7, 1000).result, SerialSession::ReplyResult::Complete);
        QVERIFY2(waited.nsecsElapsed() >= 103300000, qPrintable(QString::number(waited.nsecsElapsed())));
    }
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
}

void tst_SerialSessionPty::aHeldDeviceIsRefusedUnderEveryName_data()
{
    QTest::addColumn<QString>("alias");  // how the second opener names the device; %1 is its path

    QTest::newRow("the same path") << "%1";
    QTest::newRow("a doubled slash") << "/%1";
    QTest::newRow("a path through ..") << "/dev/../%1";
    QTest::newRow("a symbolic link, as /dev/serial/by-id has") << "link";
}

// A second opener of a device, whatever it calls it, must not touch the line
// of the session that holds it: opening a port sets its speed. An
// administrator may open a terminal held for exclusive use, so the lock is
// what refuses it there.
void tst_SerialSessionPty::aHeldDeviceIsRefusedUnderEveryName()
{
    QFETCH(QString, alias);
    PseudoTerminal terminal;
    QVERIFY(!terminal.path.isEmpty());
    QTemporaryDir dir;
    QString name = alias.arg(terminal.path);
    if (alias == QLatin1String("link")) {
        name = dir.filePath(QStringLiteral("usb-Maker_Adaptor_LMT-001-if00-port0"));
        QVERIFY(QFile::link(terminal.path, name));
    }

    QString error;
    auto holder = QtSerialPort::open(terminal.path, &error);
    QVERIFY2(holder, qPrintable(error));
    QVERIFY(holder->configure(1200));
    QCOMPARE(lineSpeed(terminal), speed_t(B1200));

    QVERIFY(!QtSerialPort::open(name, &error));
    QVERIFY2(error.startsWith(QLatin1String("the port is in use by another program")), qPrintable(error));
    QCOMPARE(lineSpeed(terminal), speed_t(B1200));

    holder.reset();
    auto second = QtSerialPort::open(name, &error);
    QVERIFY2(second, qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_SerialSessionPty)
#include "tst_SerialSessionPty.moc"
