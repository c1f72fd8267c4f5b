/*
 * Checks how each device model answers raw bytes when no update is running. answersTo builds a
 * fresh clock and MemoryWire around one model, makes each write in order with a pause between
 * writes, and reads only once at the end. The expected answer is therefore every reply joined
 * together. Each row picks its model through make and compares the bytes as spaced hex.
 */
#include "TestUpdateDeviceModels.h"

#include "serial/ManualClock.h"
#include "sim/ExpansionModel.h"
#include "sim/Kind4Model.h"
#include "sim/Kinds1And3Model.h"
#include "sim/MemoryWire.h"
#include "sim/ProgramCardModel.h"

#include <QTest>

#include <memory>

namespace {
// Each write in turn, with a pause of pauseMs before every write but the first.
QByteArray answersTo(DeviceModel &model, const QList<QByteArray> &writes, quint32 pauseMs)
{
    // A new clock and wire for each call, so no state carries over from one row to the next.
    ManualClock clock;
    MemoryWire wire(clock, &model);
    for (int i = 0; i < writes.size(); ++i) {
        // The clock moves only here, so the model sees the writes exactly as far apart as the row
        // says.
        if (i > 0)
            clock.advance(pauseMs);
        quint32 written = 0;
        wire.hostWrite(reinterpret_cast<const quint8 *>(writes[i].constData()), quint32(writes[i].size()), written);
    }
    QByteArray answer(64, '\0');
    quint32 read = 0;
    // Reads at most 64 bytes, passing 10 as the last argument, then cuts the answer to what was
    // actually read.
    wire.hostRead(reinterpret_cast<quint8 *>(answer.data()), quint32(answer.size()), read, 10);
    return answer.left(int(read));
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

enum class Model { ProgramCard, Expansion, Kind1, Kind4 };

// Kind 1 uses the model shared by kinds 1 and 3. A value outside the switch gives an empty
// pointer.
std::unique_ptr<DeviceModel> make(Model model)
{
    switch (model) {
    case Model::ProgramCard:
        return std::make_unique<ProgramCardModel>();
    case Model::Expansion:
        return std::make_unique<ExpansionModel>();
    case Model::Kind1:
        return std::make_unique<Kinds1And3Model>(1);
    case Model::Kind4:
        return std::make_unique<Kind4Model>();
    }
    return {};
}
}
// Lets Model serve as a QTest column.
Q_DECLARE_METATYPE(Model)

void TestUpdateDeviceModels::answers_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<quint32>("pauseMs");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("card: probe packet") << Model::ProgramCard << QList<QByteArray>{hex("040001120142")} << 0u << hex("01");
    // A 5 ms gap inside a packet is bridged. A 200 ms gap throws away the 3 bytes already
    // received, so only the full packet that follows is answered, once.
    QTest::newRow("card: probe in two writes") << Model::ProgramCard << QList<QByteArray>{hex("0400"), hex("01120142")} << 5u << hex("01");
    QTest::newRow("card: a pause drops the part received")
        << Model::ProgramCard << QList<QByteArray>{hex("040001"), hex("040001120142")} << 200u << hex("01");
    QTest::newRow("card: record") << Model::ProgramCard << QList<QByteArray>{hex("0200AABB")} << 0u << hex("01");
    QTest::newRow("unit: probe") << Model::Expansion << QList<QByteArray>{hex("D5")} << 0u << hex("26");
    QTest::newRow("unit: version") << Model::Expansion << QList<QByteArray>{hex("D7")} << 0u << ExpansionModel::defaultVersion();
    QTest::newRow("unit: record before the loader starts is no record")
        << Model::Expansion << QList<QByteArray>{hex("3A00000001FF")} << 0u << QByteArray();
    // The first three 0xD6 get nothing. The fourth, in a write of its own, gets the single reply.
    QTest::newRow("unit: answers the fourth 0xD6 in a row only")
        << Model::Expansion << QList<QByteArray>{hex("D6D6D6"), hex("D6")} << 0u << hex("D7");
    // One reply for the entry, one for 0x31 and one for the record: 01 when the record is intact,
    // 00 when its last byte is changed.
    QTest::newRow("unit: loader takes an intact record")
        << Model::Expansion << QList<QByteArray>{hex("D6D6D6D631"), hex("3A00000001FF")} << 0u << hex("D70101");
    QTest::newRow("unit: loader refuses a wrong checksum")
        << Model::Expansion << QList<QByteArray>{hex("D6D6D6D631"), hex("3A00000001FE")} << 0u << hex("D70100");
    QTest::newRow("kind 1: poll") << Model::Kind1 << QList<QByteArray>{hex("D4")} << 0u << hex("D300");
    QTest::newRow("kind 1: version while its loader sleeps") << Model::Kind1 << QList<QByteArray>{hex("D7")} << 0u
                                                              << hex("0000C3050007FF");
    QTest::newRow("kind 1: entry sequence") << Model::Kind1 << QList<QByteArray>{hex("D6"), hex("D7"), hex("D6")} << 0u
                                            << hex("D7D8D7");
    QTest::newRow("kind 1: block accepted, then closing")
        << Model::Kind1 << QList<QByteArray>{hex("D6D7D6"), hex("0001DD"), hex("D4"), hex("D4")} << 0u
        << hex("D7D8D711D100D100");
    // As with the card, the 200 ms pause drops the incomplete block, so only the next block is
    // answered.
    QTest::newRow("kind 1: a pause drops the part of a block received")
        << Model::Kind1 << QList<QByteArray>{hex("D6D7D6"), hex("0002AA"), hex("0001DD")} << 200u << hex("D7D8D711");
    QTest::newRow("kind 4: poll") << Model::Kind4 << QList<QByteArray>{hex("D6")} << 0u << hex("D7");
    QTest::newRow("kind 4: start before arming is no command") << Model::Kind4 << QList<QByteArray>{hex("31")} << 0u
                                                               << QByteArray();
    // The replies run on across writes, in the order of the commands.
    QTest::newRow("kind 4: entry sequence and a record, then closing")
        << Model::Kind4 << QList<QByteArray>{hex("D63931"), hex("3A00000001FF"), hex("D6")} << 0u << hex("D7610101D700");
}

void TestUpdateDeviceModels::answers()
{
    QFETCH(Model, model);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(quint32, pauseMs);
    QFETCH(QByteArray, answer);

    const std::unique_ptr<DeviceModel> device = make(model);
    QCOMPARE(answersTo(*device, writes, pauseMs).toHex(' '), answer.toHex(' '));
}
