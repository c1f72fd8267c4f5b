#include "TestUpdatePlanner.h"

#include "UpdateRig.h"

#include "sim/ExpansionModel.h"
#include "sim/ProgramCardModel.h"
#include "update/UpdateExpansion.h"
#include "update/UpdatePlanner.h"
#include "update/UpdateProgramCard.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QByteArray kCardFile = QByteArray::fromHex("0300010203" "0200AABB" "0100CC");
const QByteArray kUnitFile = ":0300300002337A1E\r\n:02003300AABB66\r\n:00000001FF\r\n";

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
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVector<qint64>>("sizes");
    QTest::addColumn<qint64>("wireBytes");
    QTest::addColumn<qint64>("waitMs");

    // Three records and three acknowledgements; 10 ms after each record.
    QTest::newRow("program card") << 2 << kCardFile << QVector<qint64>{5, 4, 3} << qint64(12 + 3) << qint64(30 + 3000);
    // 0xD6 four times and 0x31, answered twice, then three records and acknowledgements.
    QTest::newRow("expansion unit") << 5 << kUnitFile << QVector<qint64>{9, 8, 6} << qint64(5 + 2 + 23 + 3) << qint64(3000);
}

void TestUpdatePlanner::plansTheTransfer()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(QVector<qint64>, sizes);
    QFETCH(qint64, wireBytes);
    QFETCH(qint64, waitMs);

    QTemporaryDir dir;
    const UpdatePlan plan = UpdatePlanner::Plan(kind, writeFile(dir, content));

    QVERIFY2(plan.m_ok, qPrintable(plan.m_error));
    QCOMPARE(plan.m_unitSizes, sizes);
    QCOMPARE(plan.m_totalBytes, std::accumulate(sizes.begin(), sizes.end(), qint64(0)));
    QCOMPARE(plan.WireBytes(), wireBytes);
    QCOMPARE(plan.m_baudRate, 19200u);
    QCOMPARE(plan.m_waitMs, waitMs);
    QCOMPARE(plan.LeastMs(), double(wireBytes) * 11 * 1000 / 19200 + double(waitMs));
}

void TestUpdatePlanner::waitsMatchARealRun_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("program card") << 2;
    QTest::newRow("expansion unit") << 5;
}

// The in-memory wire takes no time for bytes, so a run against a device that
// answers at once lasts exactly the waits the plan counts.
void TestUpdatePlanner::waitsMatchARealRun()
{
    QFETCH(int, kind);

    ProgramCardModel card;
    ExpansionModel unit;
    UpdateRig rig(kind == 2 ? static_cast<DeviceModel &>(card) : unit);
    const QString path = rig.chooseFile(QStringLiteral("fw"), kind == 2 ? kCardFile : kUnitFile);
    std::unique_ptr<UpdateProcedure> procedure;
    if (kind == 2)
        procedure = std::make_unique<UpdateProgramCard>(rig.context());
    else
        procedure = std::make_unique<UpdateExpansion>(rig.context());

    procedure->Run();

    QCOMPARE(rig.m_updateDone, 1);
    QCOMPARE(qint64(rig.m_clock.nowMs()), UpdatePlanner::Plan(kind, path).m_waitMs);
}

void TestUpdatePlanner::refusesAsTheProcedureWould_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    QTest::newRow("card: record too long") << 2 << QByteArray("\xFF\xFF" + QByteArray(65535, 'x'))
                                           << QStringLiteral("fw: record 1 at byte 0 declares 65535 data bytes; a record holds at most 65533. The file was not sent.");
    QTest::newRow("card: no file") << 2 << QByteArray() << QStringLiteral("Open File Faild");
    QTest::newRow("unit: bad digit") << 5 << QByteArray(":0G\n")
                                     << QStringLiteral("fw: line 1, column 3: 'G' is not a hexadecimal digit (0-9, A-F). The file was not sent.");
    QTest::newRow("unit: no file") << 5 << QByteArray() << QStringLiteral("Read File Error!");
    QTest::newRow("kind not planned yet") << 3 << kUnitFile << QStringLiteral("A dry run is not available for device kind 3.");
}

void TestUpdatePlanner::refusesAsTheProcedureWould()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString path = content.isEmpty() ? dir.filePath(QStringLiteral("missing")) : writeFile(dir, content);
    const UpdatePlan plan = UpdatePlanner::Plan(kind, path);

    QVERIFY(!plan.m_ok);
    QCOMPARE(plan.m_error, error);
    QCOMPARE(plan.Describe(), QStringList{error});
}
