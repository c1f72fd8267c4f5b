#include "TestUpdateDeviceModels.h"

#include "serial/ManualClock.h"
#include "sim/ExpansionModel.h"
#include "sim/MemoryWire.h"
#include "sim/ProgramCardModel.h"

#include <QTest>

namespace {
// Each write in turn, with a pause of pauseMs before every write but the first.
QByteArray answersTo(DeviceModel &model, const QList<QByteArray> &writes, quint32 pauseMs)
{
    ManualClock clock;
    MemoryWire wire(clock, &model);
    for (int i = 0; i < writes.size(); ++i) {
        if (i > 0)
            clock.advance(pauseMs);
        quint32 written = 0;
        wire.hostWrite(reinterpret_cast<const quint8 *>(writes[i].constData()), quint32(writes[i].size()), written);
    }
    QByteArray answer(64, '\0');
    quint32 read = 0;
    wire.hostRead(reinterpret_cast<quint8 *>(answer.data()), quint32(answer.size()), read, 10);
    return answer.left(int(read));
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
}

void TestUpdateDeviceModels::answers_data()
{
    QTest::addColumn<bool>("programCard");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<quint32>("pauseMs");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("card: probe packet") << true << QList<QByteArray>{hex("040001120142")} << 0u << hex("01");
    QTest::newRow("card: probe in two writes") << true << QList<QByteArray>{hex("0400"), hex("01120142")} << 5u << hex("01");
    QTest::newRow("card: a pause drops the part received")
        << true << QList<QByteArray>{hex("040001"), hex("040001120142")} << 200u << hex("01");
    QTest::newRow("card: record") << true << QList<QByteArray>{hex("0200AABB")} << 0u << hex("01");
    QTest::newRow("unit: probe") << false << QList<QByteArray>{hex("D5")} << 0u << hex("26");
    QTest::newRow("unit: version") << false << QList<QByteArray>{hex("D7")} << 0u << ExpansionModel::defaultVersion();
    QTest::newRow("unit: record before the loader starts is no record")
        << false << QList<QByteArray>{hex("3A00000001FF")} << 0u << QByteArray();
    QTest::newRow("unit: answers the fourth 0xD6 in a row only")
        << false << QList<QByteArray>{hex("D6D6D6"), hex("D6")} << 0u << hex("D7");
    QTest::newRow("unit: loader takes an intact record")
        << false << QList<QByteArray>{hex("D6D6D6D631"), hex("3A00000001FF")} << 0u << hex("D70101");
    QTest::newRow("unit: loader refuses a wrong checksum")
        << false << QList<QByteArray>{hex("D6D6D6D631"), hex("3A00000001FE")} << 0u << hex("D70100");
}

void TestUpdateDeviceModels::answers()
{
    QFETCH(bool, programCard);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(quint32, pauseMs);
    QFETCH(QByteArray, answer);

    ProgramCardModel card;
    ExpansionModel unit;
    DeviceModel &model = programCard ? static_cast<DeviceModel &>(card) : unit;
    QCOMPARE(answersTo(model, writes, pauseMs).toHex(' '), answer.toHex(' '));
}
