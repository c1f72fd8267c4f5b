#include "tst_UpdatePlanner.h"

#include "KindBench.h"
#include "support/TestFiles.h"
#include "support/UpdateFiles.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <numeric>

namespace {
QVector<qint64> sizesOf(const TransferUnits &units)
{
    QVector<qint64> sizes;
    for (const QByteArray &unit : units)
        sizes << unit.size();
    return sizes;
}

QStringList linesOf(const UpdatePlan &plan)
{
    QStringList lines;
    plan.describe(UpdatePlan::Detail::EachUnit, [&lines](const QString &line) { lines << line; });
    return lines;
}

// The dry run of a file, as lumetra-cli update --dry-run makes it.
UpdatePlan planOf(int kind, const QString &path)
{
    const DeviceKind *device = DeviceKindRegistry::find(kind);
    return device->planTransfer(device->prepareTransfer(path));
}
}

void tst_UpdatePlanner::plansTheTransfer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<qint64>>("sizes");
    QTest::addColumn<qint64>("wireBytes");
    QTest::addColumn<quint32>("baudRate");
    QTest::addColumn<qint64>("waitMs");
    QTest::addColumn<qint64>("exchanges");
    QTest::addColumn<double>("leastMs");
    QTest::addColumn<double>("leastMsAt10MsReplies");

    // Every byte is 11 bits. 0xD6 three times, 0xD7 and 0xD6, each answered,
    // two blocks and their acknowledgements, then 0xD4 six times, each
    // answered: 32 bytes, 18.333 ms at 19200 baud; 13 answers awaited.
    QTest::newRow("VEX1") << 1 << QVector<qint64>{5, 3} << qint64(10 + 8 + 2 + 12) << 19200u << qint64(3000)
                          << qint64(13) << 3018.333 << 3148.333;
    // The same at 1,200 baud (293.333 ms), each block write held for 500 ms.
    QTest::newRow("SOLTRAX") << 3 << QVector<qint64>{5, 3} << qint64(10 + 8 + 2 + 12) << 1200u << qint64(1000 + 3000)
                             << qint64(13) << 4293.333 << 4423.333;
    // Three records and three acknowledgements (8.594 ms); 10 ms after each record.
    QTest::newRow("program card") << 2 << QVector<qint64>{5, 4, 3} << qint64(12 + 3) << 19200u << qint64(30 + 3000)
                                  << qint64(3) << 3038.594 << 3068.594;
    // 0xD6 four times, 0x39 and 0x31, answered three times, three records and
    // their answers, then 0xD6 six times, each answered: 47 bytes, 26.927 ms.
    // The answers to the first three 0xD6 come together and are followed by
    // 100 ms of quiet.
    QTest::newRow("MIRDA") << 4 << QVector<qint64>{9, 8, 6} << qint64(6 + 3 + 23 + 3 + 12) << 19200u
                           << qint64(100 + 3000) << qint64(1 + 3 + 3 + 6) << 3126.927 << 3256.927;
    // 0xD6 four times and 0x31, answered twice, then three records and
    // acknowledgements: 33 bytes, 18.906 ms; 100 ms of quiet as for MIRDA.
    QTest::newRow("expansion unit") << 5 << QVector<qint64>{9, 8, 6} << qint64(5 + 2 + 23 + 3) << 19200u
                                    << qint64(100 + 3000) << qint64(1 + 2 + 3) << 3118.906 << 3178.906;
}

void tst_UpdatePlanner::plansTheTransfer()
{
    QFETCH(int, kind);
    QFETCH(QVector<qint64>, sizes);
    QFETCH(qint64, wireBytes);
    QFETCH(quint32, baudRate);
    QFETCH(qint64, waitMs);
    QFETCH(qint64, exchanges);
    QFETCH(double, leastMs);
    QFETCH(double, leastMsAt10MsReplies);

    QTemporaryDir dir;
    const UpdatePlan plan = planOf(kind, writeFile(dir.filePath(QStringLiteral("fw")), KindBench::fileOf(kind)));

    QVERIFY2(plan.m_ok, qPrintable(plan.m_error));
    QCOMPARE(sizesOf(plan.m_units), sizes);
    QCOMPARE(plan.m_totalBytes, std::accumulate(sizes.begin(), sizes.end(), qint64(0)));
    QCOMPARE(plan.wireBytes(), wireBytes);
    QCOMPARE(plan.m_baudRate, baudRate);
    QCOMPARE(plan.m_waitMs, waitMs);
    QCOMPARE(plan.m_exchanges, exchanges);
    QVERIFY2(qAbs(plan.leastMs() - leastMs) < 0.001, qPrintable(QString::number(plan.leastMs(), 'f', 3)));
    QVERIFY2(qAbs(plan.leastMs(10) - leastMsAt10MsReplies) < 0.001, qPrintable(QString::number(plan.leastMs(10), 'f', 3)));
}

void tst_UpdatePlanner::saysWhichBlankLinesItSkips()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("fw")), ":0300300002337A1E\n\n:00000001FF\n\n");
    const UpdatePlan plan = planOf(5, path);

    QVERIFY2(plan.m_ok, qPrintable(plan.m_error));
    QCOMPARE(sizesOf(plan.m_units), (QVector<qint64>{9, 6}));
    QCOMPARE(linesOf(plan).mid(0, 5),
             (QStringList{"Expansion unit update (kind 5) from fw", "2 records, 15 bytes", "  record 1: 9 bytes",
                          "  record 2: 6 bytes", "2 blank line(s) skipped: nothing is sent or awaited for them"}));
}

void tst_UpdatePlanner::refusesAsTheProcedureDoes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    QTest::newRow("card: record too long") << 2 << QByteArray("\xFF\xFF" + QByteArray(65535, 'x'))
                                           << QStringLiteral("fw: record 1 at byte 0 declares 65535 data bytes; a record holds at most 65533. The file was not sent.");
    QTest::newRow("card: no file") << 2 << QByteArray() << QStringLiteral("Open File Faild");
    QTest::newRow("card: no whole record")
        << 2 << QByteArray("\x89PNG\r\n\x1A\n", 8)
        << QStringLiteral("fw: the file holds no whole record to send: its first record declares 20617 data bytes, but only 6 follow its length field. The file was not sent.");
    QTest::newRow("unit: bad digit") << 5 << QByteArray(":0G\n")
                                     << QStringLiteral("fw: line 1, column 3: 'G' is not a hexadecimal digit (0-9, A-F). The file was not sent.");
    QTest::newRow("unit: no file") << 5 << QByteArray() << QStringLiteral("Read File Error!");
    QTest::newRow("SOLTRAX: block runs past the end")
        << 3 << QByteArray("0003AABBCC0005DD")
        << QStringLiteral("fw: line 1, column 11: the block at image byte 5 declares 7 bytes with its length field, but only 3 bytes of image are left. The file was not sent.");
    QTest::newRow("VEX1: no file") << 1 << QByteArray() << QStringLiteral("Read File Error!");
    QTest::newRow("MIRDA: record too long for the echo")
        << 4 << UpdateFiles::intelHexLine(0x00, 0, QByteArray(245, '\0'))
        << QStringLiteral("fw: line 1: its record is 251 bytes long; at most 250 can be sent. The file was not sent.");
}

// The dry run refuses a file with the words the procedure shows when the
// same file is chosen for a real update, which then sends nothing.
void tst_UpdatePlanner::refusesAsTheProcedureDoes()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    KindBench bench(kind);
    UpdateRig &rig = bench.m_rig;
    QFile::remove(bench.m_path);
    rig.offerFile(QStringLiteral("fw"), content);
    const UpdatePlan plan = planOf(kind, rig.m_host.m_fileToChoose);

    bench.run();

    QVERIFY(!plan.m_ok);
    QCOMPARE(plan.m_error, error);
    QCOMPARE(linesOf(plan), QStringList{error});
    QCOMPARE(rig.m_host.m_messages.size(), 1);
    QCOMPARE(rig.m_host.m_messages.at(0).m_text, error);
    QVERIFY(rig.portUntouched());
}

void tst_UpdatePlanner::waitsAsTheProcedureWaits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("replyDelayMs");

    for (const int kind : {1, 2, 3, 4, 5})
        QTest::addRow("kind %d, answers at once", kind) << kind << 0u;
    // Where no answer comes within a pause, each answer awaited adds the delay.
    for (const int kind : {1, 4, 5})
        QTest::addRow("kind %d, answers 50 ms late", kind) << kind << 50u;
}

// On a line whose bytes take no time, an update takes the dry run's waits
// and its answers awaited in turn: the dry run counts the procedure's own
// pauses and exchanges, not a copy of them.
void tst_UpdatePlanner::waitsAsTheProcedureWaits()
{
    QFETCH(int, kind);
    QFETCH(quint32, replyDelayMs);

    KindBench bench(kind);
    bench.m_model->setReplyDelay(replyDelayMs);
    const UpdatePlan plan = planOf(kind, bench.m_path);

    bench.run();

    QVERIFY(bench.m_rig.endedAsSuccess());
    QCOMPARE(qint64(bench.m_rig.m_clock.nowMs()), plan.m_waitMs + plan.m_exchanges * replyDelayMs);
}

QTEST_GUILESS_MAIN(tst_UpdatePlanner)
