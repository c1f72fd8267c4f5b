// lumetra-cli against lumetra-sim over a pseudo-terminal, in real time.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A program-card file of n records, each a little-endian length and its data.
QByteArray programCardFile(int records)
{
    QByteArray file;
    for (int r = 0; r < records; ++r) {
        QByteArray data;
        for (int i = 0; i < 40 + r; ++i)
            data.append(char(r * 31 + i));
        file.append(char(data.size() & 0xFF)).append(char(data.size() >> 8)).append(data);
    }
    return file;
}

QList<QByteArray> recordsOf(const QByteArray &file)
{
    QList<QByteArray> records;
    for (int at = 0; at + 2 <= file.size();) {
        const int length = quint8(file[at]) | quint8(file[at + 1]) << 8;
        records << file.mid(at, length + 2).toHex().toUpper();
        at += length + 2;
    }
    return records;
}

struct Simulator {
    explicit Simulator(const QStringList &arguments)
    {
        process.start(QStringLiteral(LUMETRA_SIM), arguments);
        if (process.waitForReadyRead(5000))
            path = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    void stop()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
    QProcess process;
    QString path;
};

struct Cli {
    explicit Cli(const QStringList &arguments)
    {
        process.start(QStringLiteral(LUMETRA_CLI), arguments);
        process.closeWriteChannel();
        finished = process.waitForFinished(60000);
    }
    QProcess process;
    bool finished = false;
};
}

class TestCliUpdate : public QObject
{
    Q_OBJECT

private slots:
    void programCardReceivesEveryRecordInOrder();
    void adaptorKindsReceiveEveryUnitInOrder_data();
    void adaptorKindsReceiveEveryUnitInOrder();
    void refusedFileSendsNothing();
    void nothingAnsweringIsAFailure();
};

void TestCliUpdate::programCardReceivesEveryRecordInOrder()
{
    QTemporaryDir dir;
    const QString updatePath = dir.filePath(QStringLiteral("card.upd"));
    const QString logPath = dir.filePath(QStringLiteral("records.log"));
    const QByteArray file = programCardFile(12);
    QFile out(updatePath);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    Simulator sim({QStringLiteral("--kind"), QStringLiteral("program-card"), QStringLiteral("--record-log"), logPath});
    QVERIFY(!sim.path.isEmpty());
    Cli cli({QStringLiteral("update"), QStringLiteral("--kind"), QStringLiteral("program-card"), QStringLiteral("--port"),
             sim.path, QStringLiteral("--yes"), updatePath});
    QVERIFY(cli.finished);
    const QByteArray errors = cli.process.readAllStandardError();
    QVERIFY2(cli.process.exitCode() == 0, errors.constData());
    QVERIFY(errors.contains("Successfull"));
    sim.stop();

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().split('\n').mid(0, 12), recordsOf(file));
}

// Kind 3: a hex image of two blocks; kind 4: a hex record file of two lines.
void TestCliUpdate::adaptorKindsReceiveEveryUnitInOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("units");

    QTest::newRow("kind 3") << "3" << QByteArray("0003AABBCC0001DD") << QByteArrayList{"0003AABBCC", "0001DD"};
    QTest::newRow("kind 4") << "4" << QByteArray(":0300300002337A1E\n:00000001FF\n")
                            << QByteArrayList{"3A0300300002337A1E", "3A00000001FF"};
}

void TestCliUpdate::adaptorKindsReceiveEveryUnitInOrder()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, units);
    QTemporaryDir dir;
    const QString updatePath = dir.filePath(QStringLiteral("firmware.lmt"));
    const QString logPath = dir.filePath(QStringLiteral("units.log"));
    QFile out(updatePath);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    Simulator sim({QStringLiteral("--kind"), kind, QStringLiteral("--record-log"), logPath});
    QVERIFY(!sim.path.isEmpty());
    Cli cli({QStringLiteral("update"), QStringLiteral("--kind"), kind, QStringLiteral("--port"), sim.path,
             QStringLiteral("--yes"), updatePath});
    QVERIFY(cli.finished);
    QVERIFY2(cli.process.exitCode() == 0, cli.process.readAllStandardError().constData());
    sim.stop();

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().split('\n').mid(0, units.size()), units);
}

void TestCliUpdate::refusedFileSendsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unit.hex"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(":0300300002337a1e\n");
    out.close();

    Cli cli({QStringLiteral("update"), QStringLiteral("--kind"), QStringLiteral("expansion"), QStringLiteral("--port"),
             QStringLiteral("/nonexistent/port"), QStringLiteral("--yes"), path});
    QVERIFY(cli.finished);
    QCOMPARE(cli.process.exitCode(), 2);
    QVERIFY(cli.process.readAllStandardError().contains("line 1"));
}

void TestCliUpdate::nothingAnsweringIsAFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.upd"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(programCardFile(1));
    out.close();

    Simulator sim({QStringLiteral("--kind"), QStringLiteral("program-card"), QStringLiteral("--silent")});
    Cli cli({QStringLiteral("update"), QStringLiteral("--kind"), QStringLiteral("2"), QStringLiteral("--port"), sim.path,
             QStringLiteral("--yes"), path});
    QVERIFY(cli.finished);
    QCOMPARE(cli.process.exitCode(), 1);
    QVERIFY(cli.process.readAllStandardError().contains("did not answer"));
    sim.stop();
}

QTEST_GUILESS_MAIN(TestCliUpdate)
#include "tst_CliUpdate.moc"
