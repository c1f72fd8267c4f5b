/*
 * Checks UpdatePlanner, which reads an update file for a kind without any device and predicts the
 * transfer: each unit's size, the bytes on the wire, the baud rate and the time spent waiting. One
 * test compares plans with fixed numbers. One runs the real update on virtual time and checks that
 * the clock stops exactly at the planned waits. One checks that the planner refuses the same
 * files, with the same texts, as the procedures do.
 */
#include "TestUpdatePlanner.h"

#include "UpdateRig.h"

#include "sim/AdaptorEcho.h"
#include "sim/ExpansionModel.h"
#include "sim/Kind4Model.h"
#include "sim/Kinds1And3Model.h"
#include "sim/ProgramCardModel.h"
#include "update/UpdateCommand.h"
#include "update/UpdatePlanner.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QByteArray kCardFile = QByteArray::fromHex("0300010203" "0200AABB" "0100CC");
const QByteArray kUnitFile = ":0300300002337A1E\r\n:02003300AABB66\r\n:00000001FF\r\n";
const QByteArray kImageFile = "0003AABBCC0001DD";

// Kinds 1 and 3 share the image text, kind 2 takes card records, and every other kind takes the
// colon-line file.
QByteArray fileOfKind(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        return kImageFile;
    case 2:
        return kCardFile;
    default:
        return kUnitFile;
    }
}

// A device of the kind that answers everything at once.
std::unique_ptr<DeviceModel> deviceOfKind(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        return std::make_unique<AdaptorEcho>(std::make_unique<Kinds1And3Model>(kind));
    case 2:
        return std::make_unique<ProgramCardModel>();
    case 4:
        return std::make_unique<AdaptorEcho>(std::make_unique<Kind4Model>());
    default:
        return std::make_unique<ExpansionModel>();
    }
}

// Every call writes to the same name "fw". The path is returned even when the file could not be
// opened.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("fw"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
}

void TestUpdatePlanner::plansTheTransfer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<qint64>>("sizes");
    QTest::addColumn<qint64>("wireBytes");
    QTest::addColumn<quint32>("baudRate");
    QTest::addColumn<qint64>("waitMs");

    // 0xD6 three times, 0xD7 and 0xD6, each answered, two blocks and their
    // acknowledgements, then 0xD4 six times, each answered.
    QTest::newRow("VEX1") << 1 << QVector<qint64>{5, 3} << qint64(10 + 8 + 2 + 12) << 19200u << qint64(3000);
    // The same at 1,200 baud, each block write held for 500 ms.
    QTest::newRow("SOLTRAX") << 3 << QVector<qint64>{5, 3} << qint64(10 + 8 + 2 + 12) << 1200u << qint64(1000 + 3000);
    // Three records and three acknowledgements; 10 ms after each record.
    QTest::newRow("program card") << 2 << QVector<qint64>{5, 4, 3} << qint64(12 + 3) << 19200u << qint64(30 + 3000);
    // 0xD6 four times, 0x39 and 0x31, answered three times, three records and
    // their answers, then 0xD6 six times, each answered.
    QTest::newRow("MIRDA") << 4 << QVector<qint64>{9, 8, 6} << qint64(6 + 3 + 23 + 3 + 12) << 19200u << qint64(3000);
    // 0xD6 four times and 0x31, answered twice, then three records and acknowledgements.
    QTest::newRow("expansion unit") << 5 << QVector<qint64>{9, 8, 6} << qint64(5 + 2 + 23 + 3) << 19200u << qint64(3000);
}

void TestUpdatePlanner::plansTheTransfer()
{
    QFETCH(int, kind);
    QFETCH(QVector<qint64>, sizes);
    QFETCH(qint64, wireBytes);
    QFETCH(quint32, baudRate);
    QFETCH(qint64, waitMs);

    QTemporaryDir dir;
    // The file is named "fw", so the error texts name it that way.
    const UpdatePlan plan = UpdatePlanner::Plan(kind, writeFile(dir, fileOfKind(kind)));

    QVERIFY2(plan.m_ok, qPrintable(plan.m_error));
    QCOMPARE(plan.m_unitSizes, sizes);
    QCOMPARE(plan.m_totalBytes, std::accumulate(sizes.begin(), sizes.end(), qint64(0)));
    QCOMPARE(plan.WireBytes(), wireBytes);
    QCOMPARE(plan.m_baudRate, baudRate);
    QCOMPARE(plan.m_waitMs, waitMs);
    // The wire bytes at 11 per byte at the baud rate, plus the waits. Program card: 15 × 11 × 1000
    // / 19200 ≈ 8.6 ms plus 3030 ms. SOLTRAX: 32 × 11 × 1000 / 1200 ≈ 293.3 ms plus 4000 ms.
    QCOMPARE(plan.LeastMs(), double(wireBytes) * 11 * 1000 / baudRate + double(waitMs));
}

void TestUpdatePlanner::waitsMatchARealRun_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 1; kind <= 5; ++kind)
        QTest::addRow("kind %d", kind) << kind;
}

// The in-memory wire takes no time for bytes, so a run against a device that
// answers at once lasts exactly the waits the plan counts.
void TestUpdatePlanner::waitsMatchARealRun()
{
    QFETCH(int, kind);

    const std::unique_ptr<DeviceModel> device = deviceOfKind(kind);
    UpdateRig rig(*device);
    // Kinds 2 and 5 run with the direct-USB flag set; the others run without it.
    rig.m_uart.m_directUsb = kind == 2 || kind == 5 ? 1 : 0;
    const QString path = rig.chooseFile(QStringLiteral("fw"), fileOfKind(kind));

    UpdateCommand(rig.context()).OnUpdate(kind);

    QCOMPARE(rig.m_updateDone, 1);
    // The clock moved only while the procedure waited, so its reading equals the planned waits.
    QCOMPARE(qint64(rig.m_clock.nowMs()), UpdatePlanner::Plan(kind, path).m_waitMs);
}

void TestUpdatePlanner::refusesAsTheProcedureWould_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    // FFFF declares 65535 data bytes in the first record, at byte 0.
    QTest::newRow("card: record too long") << 2 << QByteArray("\xFF\xFF" + QByteArray(65535, 'x'))
                                           << QStringLiteral("fw: record 1 at byte 0 declares 65535 data bytes; a record holds at most 65533. The file was not sent.");
    QTest::newRow("card: no file") << 2 << QByteArray() << QStringLiteral("Open File Faild");
    QTest::newRow("unit: bad digit") << 5 << QByteArray(":0G\n")
                                     << QStringLiteral("fw: line 1, column 3: 'G' is not a hexadecimal digit (0-9, A-F). The file was not sent.");
    QTest::newRow("unit: no file") << 5 << QByteArray() << QStringLiteral("Read File Error!");
    QTest::newRow("SOLTRAX: block runs past the end")
        << 3 << QByteArray("0003AABBCC0005DD")
        << QStringLiteral("fw: line 1, column 11: the block at image byte 5 declares 7 bytes with its length field, but only 3 bytes of image are left. The file was not sent.");
    QTest::newRow("VEX1: no file") << 1 << QByteArray() << QStringLiteral("Read File Error!");
    QTest::newRow("MIRDA: record too long for the echo")
        << 4 << QByteArray(":" + QByteArray(500, '0'))
        << QStringLiteral("fw: line 1: its record is 251 bytes long; at most 250 can be sent. The file was not sent.");
    // Kind 6 has no plan, whatever the file holds.
    QTest::newRow("no such kind") << 6 << kUnitFile << QStringLiteral("A dry run is not available for device kind 6.");
}

void TestUpdatePlanner::refusesAsTheProcedureWould()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    QTemporaryDir dir;
    // A row with no content plans from a path where no file was ever written.
    const QString path = content.isEmpty() ? dir.filePath(QStringLiteral("missing")) : writeFile(dir, content);
    const UpdatePlan plan = UpdatePlanner::Plan(kind, path);

    QVERIFY(!plan.m_ok);
    QCOMPARE(plan.m_error, error);
    // A refused plan describes itself as its single error line.
    QCOMPARE(plan.Describe(), QStringList{error});
}
