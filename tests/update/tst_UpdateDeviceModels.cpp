#include "tst_UpdateDeviceModels.h"

#include "support/HexBytes.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/serial/ManualClock.h"
#include "sim/AdaptorEcho.h"
#include "sim/ExpansionModel.h"
#include "sim/Kind4Model.h"
#include "sim/Kinds1And3Model.h"
#include "sim/MemoryWire.h"
#include "sim/ProgramCardModel.h"
#include "sim/SimDeviceFactory.h"

#include <QTest>

#include <memory>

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

enum class Model { ProgramCard, Expansion, ExpansionFourthD6, Kind1, Kind4, Kind1BehindAdaptor, Kind4BehindAdaptor };

const KindIdentity &identityOf(int kind)
{
    return DeviceKindRegistry::find(kind)->identity();
}

std::unique_ptr<DeviceModel> make(Model model)
{
    switch (model) {
    case Model::ProgramCard:
        return std::make_unique<ProgramCardModel>();
    case Model::Expansion:
        return std::make_unique<ExpansionModel>();
    case Model::ExpansionFourthD6: {
        auto unit = std::make_unique<ExpansionModel>();
        unit->setEntryAnswers(ExpansionModel::EntryAnswers::FourthD6InARow);
        return unit;
    }
    case Model::Kind1:
        return std::make_unique<Kinds1And3Model>(identityOf(1), Kinds1And3Model::vex1Version());
    case Model::Kind4:
        return std::make_unique<Kind4Model>(identityOf(4));
    case Model::Kind1BehindAdaptor:
        return std::make_unique<AdaptorEcho>(
            std::make_unique<Kinds1And3Model>(identityOf(1), Kinds1And3Model::vex1Version()));
    case Model::Kind4BehindAdaptor:
        return std::make_unique<AdaptorEcho>(std::make_unique<Kind4Model>(identityOf(4)));
    }
    return {};
}
}
Q_DECLARE_METATYPE(Model)

void tst_UpdateDeviceModels::answers_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<quint32>("pauseMs");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("card: probe packet") << Model::ProgramCard << QList<QByteArray>{hex("040001120142")} << 0u << hex("01");
    QTest::newRow("card: probe in two writes") << Model::ProgramCard << QList<QByteArray>{hex("0400"), hex("01120142")} << 5u << hex("01");
    QTest::newRow("card: a pause drops the part received")
        << Model::ProgramCard << QList<QByteArray>{hex("040001"), hex("040001120142")} << 200u << hex("01");
    QTest::newRow("card: record") << Model::ProgramCard << QList<QByteArray>{hex("0200AABB")} << 0u << hex("01");
    QTest::newRow("unit: probe") << Model::Expansion << QList<QByteArray>{hex("D5")} << 0u << hex("26");
    QTest::newRow("unit: version") << Model::Expansion << QList<QByteArray>{hex("D7")} << 0u << hex("0100020A070000");
    QTest::newRow("unit: record before the loader starts is no record")
        << Model::Expansion << QList<QByteArray>{hex("3A00000001FF")} << 0u << QByteArray();
    QTest::newRow("unit: answers every 0xD6") << Model::Expansion << QList<QByteArray>{hex("D6D6D6"), hex("D6")} << 0u
                                              << hex("D7D7D7D7");
    QTest::newRow("unit read the other way: answers the fourth 0xD6 in a row only")
        << Model::ExpansionFourthD6 << QList<QByteArray>{hex("D6D6D6"), hex("D6")} << 0u << hex("D7");
    QTest::newRow("unit: loader takes an intact record")
        << Model::Expansion << QList<QByteArray>{hex("D6D6D6D631"), hex("3A00000001FF")} << 0u << hex("D7D7D7D70101");
    QTest::newRow("unit: loader refuses a wrong checksum")
        << Model::ExpansionFourthD6 << QList<QByteArray>{hex("D6D6D6D631"), hex("3A00000001FE")} << 0u << hex("D70100");
    QTest::newRow("kind 1: poll") << Model::Kind1 << QList<QByteArray>{hex("D4")} << 0u << hex("D300");
    QTest::newRow("kind 1: version while its loader sleeps") << Model::Kind1 << QList<QByteArray>{hex("D7")} << 0u
                                                              << hex("0000C3050007FF");
    QTest::newRow("kind 1: entry sequence") << Model::Kind1 << QList<QByteArray>{hex("D6"), hex("D7"), hex("D6")} << 0u
                                            << hex("D7D8D7");
    QTest::newRow("kind 1: block accepted, then closing")
        << Model::Kind1 << QList<QByteArray>{hex("D6D7D6"), hex("0001DD"), hex("D4"), hex("D4")} << 0u
        << hex("D7D8D711D100D100");
    QTest::newRow("kind 1: a pause drops the part of a block received")
        << Model::Kind1 << QList<QByteArray>{hex("D6D7D6"), hex("0002AA"), hex("0001DD")} << 200u << hex("D7D8D711");
    QTest::newRow("kind 4: poll") << Model::Kind4 << QList<QByteArray>{hex("D6")} << 0u << hex("D7");
    QTest::newRow("kind 4: start before arming is no command") << Model::Kind4 << QList<QByteArray>{hex("31")} << 0u
                                                               << QByteArray();
    QTest::newRow("kind 4: entry sequence and a record, then closing")
        << Model::Kind4 << QList<QByteArray>{hex("D63931"), hex("3A00000001FF"), hex("D6")} << 0u << hex("D7610101D700");
}

void tst_UpdateDeviceModels::answers()
{
    QFETCH(Model, model);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(quint32, pauseMs);
    QFETCH(QByteArray, answer);

    const std::unique_ptr<DeviceModel> device = make(model);
    QCOMPARE(answersTo(*device, writes, pauseMs).toHex(' '), answer.toHex(' '));
}

void tst_UpdateDeviceModels::answersComeAfterTheReplyDelay_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("card: probe") << Model::ProgramCard << hex("040001120142") << QByteArray() << hex("01");
    QTest::newRow("card: record") << Model::ProgramCard << hex("0200AABB") << QByteArray() << hex("01");
    QTest::newRow("unit: probe") << Model::Expansion << hex("D5") << QByteArray() << hex("26");
    QTest::newRow("unit: entry") << Model::Expansion << hex("D6") << QByteArray() << hex("D7");
    QTest::newRow("kind 1: poll, echoed at once") << Model::Kind1BehindAdaptor << hex("D4") << hex("D4") << hex("D300");
    QTest::newRow("kind 4: entry, echoed at once") << Model::Kind4BehindAdaptor << hex("D6") << hex("D6") << hex("D7");
}

// A device takes a while to answer; the adaptor's echo does not wait for it.
void tst_UpdateDeviceModels::answersComeAfterTheReplyDelay()
{
    QFETCH(Model, model);
    QFETCH(QByteArray, question);
    QFETCH(QByteArray, echo);
    QFETCH(QByteArray, answer);

    const std::unique_ptr<DeviceModel> device = make(model);
    device->setReplyDelay(30);
    ManualClock clock;
    MemoryWire wire(clock, device.get());
    quint32 count = 0;
    wire.hostWrite(reinterpret_cast<const quint8 *>(question.constData()), quint32(question.size()), count);

    QByteArray got(64, '\0');
    wire.hostRead(reinterpret_cast<quint8 *>(got.data()), quint32(got.size()), count, 0);
    QCOMPARE(got.left(int(count)).toHex(' '), echo.toHex(' '));
    QVERIFY(wire.hostRead(reinterpret_cast<quint8 *>(got.data()), quint32(answer.size()), count, 1000));
    QCOMPARE(got.left(int(count)).toHex(' '), answer.toHex(' '));
    QCOMPARE(clock.nowMs(), quint64(30));
}

// Echoes and answers meet on one line in the order they come: the echo of a
// second command passes the answer to the first that is still on its way.
void tst_UpdateDeviceModels::echoPassesAnAnswerOnItsWay()
{
    const std::unique_ptr<DeviceModel> device = make(Model::Kind4BehindAdaptor);
    device->setReplyDelay(30);
    ManualClock clock;
    MemoryWire wire(clock, device.get());
    const quint8 entry = 0xD6;
    quint32 count = 0;
    wire.hostWrite(&entry, 1, count);
    clock.advance(10);
    wire.hostWrite(&entry, 1, count);

    QByteArray got(4, '\0');
    QVERIFY(wire.hostRead(reinterpret_cast<quint8 *>(got.data()), 4, count, 1000));
    QCOMPARE(got.toHex(' '), QByteArray("d6 d6 d7 d7"));
    QCOMPARE(clock.nowMs(), quint64(10 + 30));
}

// A device answers one question after another: an answer ready early waits
// for the one before it, still being prepared.
void tst_UpdateDeviceModels::answersLeaveInTheOrderOfTheirQuestions()
{
    ExpansionModel unit;
    unit.setEntryDelay(250);
    ManualClock clock;
    MemoryWire wire(clock, &unit);
    const QByteArray entry = hex("D6D6D6D631");
    quint32 count = 0;
    wire.hostWrite(reinterpret_cast<const quint8 *>(entry.constData()), quint32(entry.size()), count);

    QByteArray got(5, '\0');
    QVERIFY(wire.hostRead(reinterpret_cast<quint8 *>(got.data()), 5, count, 1000));
    QCOMPARE(got.toHex(' '), QByteArray("d7 d7 d7 d7 01"));
    QCOMPARE(clock.nowMs(), quint64(250));
}

// lumetra-sim's models take their kind's identity: they hear the host at the
// kind's speed only, and the kinds behind the maker's adaptor come with its echo.
void tst_UpdateDeviceModels::simulatorPlaysEachKindAtItsSpeed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("baudRate");
    QTest::addColumn<QByteArray>("poll");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("VEX1 at 19200 baud") << 1 << 19200u << hex("D4") << hex("D4D300");
    QTest::newRow("VEX1 at 1200 baud: only the echo") << 1 << 1200u << hex("D4") << hex("D4");
    QTest::newRow("SOLTRAX at 1200 baud") << 3 << 1200u << hex("D4") << hex("D4D300");
    QTest::newRow("SOLTRAX at 19200 baud: only the echo") << 3 << 19200u << hex("D4") << hex("D4");
    QTest::newRow("MIRDA at 19200 baud") << 4 << 19200u << hex("D6") << hex("D6D7");
    QTest::newRow("program card, no echo") << 2 << 19200u << hex("040001120142") << hex("01");
    QTest::newRow("expansion unit, no echo") << 5 << 19200u << hex("D5") << hex("26");
}

void tst_UpdateDeviceModels::simulatorPlaysEachKindAtItsSpeed()
{
    QFETCH(int, kind);
    QFETCH(quint32, baudRate);
    QFETCH(QByteArray, poll);
    QFETCH(QByteArray, answer);

    RecordReplies *records = nullptr;
    const std::unique_ptr<DeviceModel> device =
        SimDeviceFactory::create(identityOf(kind), SimFaults(), &records);
    QVERIFY(device);
    QVERIFY(records);
    ManualClock clock;
    MemoryWire wire(clock, device.get());
    wire.hostConfigure(baudRate);
    quint32 count = 0;
    wire.hostWrite(reinterpret_cast<const quint8 *>(poll.constData()), quint32(poll.size()), count);
    QByteArray got(8, '\0');
    wire.hostRead(reinterpret_cast<quint8 *>(got.data()), quint32(got.size()), count, 10);
    QCOMPARE(got.left(int(count)).toHex(' '), answer.toHex(' '));
}

void tst_UpdateDeviceModels::simulatorRefusesAKindWithoutAModel()
{
    const KindIdentity sixth{6, "stand-in", "Stand-in", UsbMatch::serialNumber(QStringLiteral("LMT-006")), true, 38400};
    RecordReplies *records = nullptr;
    QVERIFY(!SimDeviceFactory::create(sixth, SimFaults(), &records));
    QVERIFY(!records);
}

QTEST_GUILESS_MAIN(tst_UpdateDeviceModels)
