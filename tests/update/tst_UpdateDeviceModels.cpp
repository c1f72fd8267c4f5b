/*
 * Sends raw bytes to the simulated device models over a MemoryWire driven by a ManualClock and
 * compares the replies byte for byte. Time moves only when a test advances the clock or a waiting
 * hostRead moves it forward to the moment bytes arrive. The helpers answersTo and make give every
 * table row a fresh model. The delay tests show that answers wait for the reply delay while an
 * adaptor echo does not, and that answers leave in order. The last two tests have SimDeviceFactory
 * build models from kinds created in the test and check which kinds it plays.
 */
#include "tst_UpdateDeviceModels.h"

#include "support/HexBytes.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/expansion/ExpansionDevice.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/devices/kinds1and3/Kinds1And3Device.h"
#include "core/devices/programcard/ProgramCardDevice.h"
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
// A kind of a protocol that no model speaks.
class NewProtocolKind : public DeviceKind
{
public:
    // The identity only fills the required fields; this kind exists so the factory can be shown a
    // protocol it has no model for.
    NewProtocolKind()
        : DeviceKind({12, "new-protocol", "", UsbMatch::ids(0x1234, 0x5678), false, 19200})
    {
    }
    void probe(ProbeContext &) const override {}
    QString versionText(const quint8 *) const override { return {}; }
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::HexRecords; }
    PreparedTransfer prepareTransfer(const QString &) const override { return {}; }
    void runUpdate(const UpdateContext &) const override {}
    UpdatePlan planTransfer(const PreparedTransfer &) const override { return {}; }
};

// Each write in turn, with a pause of pauseMs before every write but the first.
QByteArray answersTo(DeviceModel &model, const QList<QByteArray> &writes, quint32 pauseMs)
{
    // Every call gets its own clock and wire, so no row's partial input or timing carries over
    // into another.
    ManualClock clock;
    MemoryWire wire(clock, &model);
    for (int i = 0; i < writes.size(); ++i) {
        // The pause goes before each write except the first and never after the last, so with
        // pauseMs 200 and two writes, 200 ms pass between them and none at the end.
        if (i > 0)
            clock.advance(pauseMs);
        quint32 written = 0;
        wire.hostWrite(reinterpret_cast<const quint8 *>(writes[i].constData()), quint32(writes[i].size()), written);
    }
    // One read of at most 64 bytes, with a wait of 10, collects what the model has queued; any
    // reply longer than 64 bytes would be cut at 64.
    QByteArray answer(64, '\0');
    quint32 read = 0;
    wire.hostRead(reinterpret_cast<quint8 *>(answer.data()), quint32(answer.size()), read, 10);
    // Trims the buffer to the bytes actually read, so a silent model gives an empty array.
    return answer.left(int(read));
}

// The two BehindAdaptor values wrap a model in AdaptorEcho; the reply-delay rows expect that echo
// ahead of the answer.
enum class Model { ProgramCard, Expansion, ExpansionFourthD6, Kind1, Kind4, Kind1BehindAdaptor, Kind4BehindAdaptor };

const KindIdentity &identityOf(int kind)
{
    // The registry's result is dereferenced without a check, so only ids the registry holds may be
    // passed.
    return DeviceKindRegistry::find(kind)->identity();
}

std::unique_ptr<DeviceModel> make(Model model)
{
    switch (model) {
    case Model::ProgramCard:
        return std::make_unique<ProgramCardModel>();
    case Model::Expansion:
        return std::make_unique<ExpansionModel>(identityOf(5));
    case Model::ExpansionFourthD6: {
        auto unit = std::make_unique<ExpansionModel>(identityOf(5));
        // This unit answers 0xD6 only when it is the fourth in a row, while the plain unit answers
        // every one; the two rows below send the same writes to show the difference.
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
    // Reached only for a value outside the enum; gives a null pointer.
    return {};
}
}
// Both types travel as table columns, so they are declared as metatypes.
Q_DECLARE_METATYPE(Model)
Q_DECLARE_METATYPE(std::shared_ptr<DeviceKind>)

void tst_UpdateDeviceModels::answers_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<quint32>("pauseMs");
    QTest::addColumn<QByteArray>("answer");

    // Card rows: the probe is answered whether it comes whole or in two writes 5 ms apart, and
    // after a 200 ms pause the partial first write is dropped, so the full second write gets
    // exactly one answer.
    QTest::newRow("card: probe packet") << Model::ProgramCard << QList<QByteArray>{hex("040001120142")} << 0u << hex("01");
    QTest::newRow("card: probe in two writes") << Model::ProgramCard << QList<QByteArray>{hex("0400"), hex("01120142")} << 5u << hex("01");
    QTest::newRow("card: a pause drops the part received")
        << Model::ProgramCard << QList<QByteArray>{hex("040001"), hex("040001120142")} << 200u << hex("01");
    QTest::newRow("card: record") << Model::ProgramCard << QList<QByteArray>{hex("0200AABB")} << 0u << hex("01");
    QTest::newRow("unit: probe") << Model::Expansion << QList<QByteArray>{hex("D5")} << 0u << hex("26");
    QTest::newRow("unit: version") << Model::Expansion << QList<QByteArray>{hex("D7")} << 0u << hex("0100020A070000");
    QTest::newRow("unit: record before the loader starts is no record")
        << Model::Expansion << QList<QByteArray>{hex("3A00000001FF")} << 0u << QByteArray();
    // Four 0xD6 bytes split three and one: the plain unit answers each of them and the other unit
    // answers once. The count of bytes in a row carries across writes, since the fourth arrives in
    // its own write.
    QTest::newRow("unit: answers every 0xD6") << Model::Expansion << QList<QByteArray>{hex("D6D6D6"), hex("D6")} << 0u
                                              << hex("D7D7D7D7");
    QTest::newRow("unit read the other way: answers the fourth 0xD6 in a row only")
        << Model::ExpansionFourthD6 << QList<QByteArray>{hex("D6D6D6"), hex("D6")} << 0u << hex("D7");
    // The two loader rows send the same record except for its last byte; the accepted and the
    // refused record differ only in the final answer byte.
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
    // The 200 ms pause drops the half block, so the block that follows is taken as a new one and
    // gets the same acceptance as in the row above.
    QTest::newRow("kind 1: a pause drops the part of a block received")
        << Model::Kind1 << QList<QByteArray>{hex("D6D7D6"), hex("0002AA"), hex("0001DD")} << 200u << hex("D7D8D711");
    QTest::newRow("kind 4: poll") << Model::Kind4 << QList<QByteArray>{hex("D6")} << 0u << hex("D7");
    // Kind 4 ignores the start byte until the entry sequence has armed it, so nothing comes back.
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
    // Comparing hex text with spaces makes a failing row print readable bytes.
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
    // With a 30 ms delay, a read that waits 0 returns only what is already on the line: the echo
    // for adaptor models and nothing for the others.
    device->setReplyDelay(30);
    ManualClock clock;
    MemoryWire wire(clock, device.get());
    quint32 count = 0;
    wire.hostWrite(reinterpret_cast<const quint8 *>(question.constData()), quint32(question.size()), count);

    QByteArray got(64, '\0');
    wire.hostRead(reinterpret_cast<quint8 *>(got.data()), quint32(got.size()), count, 0);
    QCOMPARE(got.left(int(count)).toHex(' '), echo.toHex(' '));
    // Reading exactly the answer's length ends the wait as soon as it arrives, and the clock then
    // stands at 30, so the read moved virtual time by the reply delay alone.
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
    // Two entry bytes 10 ms apart: both echoes come at once and reach the line before the first
    // answer, which is due at 30 ms, and the second answer follows at 40.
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
    ExpansionModel unit(identityOf(5));
    // The entry answers take 250 ms; the answer to the final byte is ready earlier but still
    // leaves after them, so all five bytes are read at 250.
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

// lumetra-sim plays each kind with the model of its protocol, made with the
// kind's identity: the model hears the host at the kind's speed only (the
// program card, a USB device of its own, at every speed), and the kinds
// behind the maker's adaptor come with its echo. The kinds here are made in
// the test alone, as a new kind of a protocol the program has would be.
void tst_UpdateDeviceModels::simulatorPlaysAKindWithTheModelOfItsProtocol_data()
{
    QTest::addColumn<std::shared_ptr<DeviceKind>>("kind");
    QTest::addColumn<quint32>("baudRate");
    QTest::addColumn<QByteArray>("poll");
    QTest::addColumn<QByteArray>("answer");

    // The matches and identities are all built here and none is taken from the registry, so the
    // factory can only go by what these objects carry.
    const UsbMatch adaptor = UsbMatch::serialNumber(QStringLiteral("LMT-009"));
    const UsbMatch bridge = UsbMatch::ids(0x10C4, 0xEA70);
    const auto soltraxLike = std::make_shared<Kinds1And3Device>(
        KindIdentity{7, "soltrax-like", "", adaptor, true, 9600}, Kinds1And3Device::soltrax());
    const auto vex1Like = std::make_shared<Kinds1And3Device>(KindIdentity{8, "vex1-like", "", adaptor, true, 19200},
                                                             Kinds1And3Device::vex1());
    const auto kind4Like = std::make_shared<Kind4Device>(KindIdentity{9, "kind4-like", "", adaptor, true, 38400});
    const auto unitLike = std::make_shared<ExpansionDevice>(KindIdentity{10, "unit-like", "", bridge, false, 57600});
    const auto cardLike = std::make_shared<ProgramCardDevice>(
        KindIdentity{11, "card-like", "", UsbMatch::ids(0x03EB, 0x6120), false, 19200});

    // Speed rows: at the kind's own baud rate the model answers; at another rate the adaptor
    // models give only their echo and the expansion model gives nothing, while the card answers
    // even at 1200.
    QTest::newRow("kinds 1 and 3's protocol at its speed") << std::shared_ptr<DeviceKind>(soltraxLike) << 9600u
                                                           << hex("D4") << hex("D4D300");
    QTest::newRow("kinds 1 and 3's protocol at another speed: only the echo")
        << std::shared_ptr<DeviceKind>(soltraxLike) << 19200u << hex("D4") << hex("D4");
    // The soltrax-like and vex1-like kinds answer the version request in two different forms,
    // chosen by the Kinds1And3Device variant they were built with.
    QTest::newRow("a version in the hexadecimal form") << std::shared_ptr<DeviceKind>(soltraxLike) << 9600u
                                                       << hex("D7") << hex("D7" "0102030400FFFF");
    QTest::newRow("a version in VEX1's form") << std::shared_ptr<DeviceKind>(vex1Like) << 19200u << hex("D7")
                                              << hex("D7" "0000C3050007FF");
    QTest::newRow("kind 4's protocol at its speed") << std::shared_ptr<DeviceKind>(kind4Like) << 38400u << hex("D6")
                                                    << hex("D6D7");
    QTest::newRow("kind 4's protocol at another speed: only the echo")
        << std::shared_ptr<DeviceKind>(kind4Like) << 19200u << hex("D6") << hex("D6");
    QTest::newRow("the expansion unit's protocol at its speed, no echo")
        << std::shared_ptr<DeviceKind>(unitLike) << 57600u << hex("D5") << hex("26");
    QTest::newRow("the expansion unit's protocol at another speed: nothing")
        << std::shared_ptr<DeviceKind>(unitLike) << 19200u << hex("D5") << QByteArray();
    QTest::newRow("the program card's protocol at any speed")
        << std::shared_ptr<DeviceKind>(cardLike) << 1200u << hex("040001120142") << hex("01");
}

void tst_UpdateDeviceModels::simulatorPlaysAKindWithTheModelOfItsProtocol()
{
    QFETCH(std::shared_ptr<DeviceKind>, kind);
    QFETCH(quint32, baudRate);
    QFETCH(QByteArray, poll);
    QFETCH(QByteArray, answer);

    // For a kind it plays, create has to fill the model, the device and the units.
    const SimDevice device = SimDeviceFactory::create(*kind);
    QVERIFY(device.model);
    QVERIFY(device.device);
    QVERIFY(device.units);
    ManualClock clock;
    MemoryWire wire(clock, device.model.get());
    // Sets the host's speed, which the rows above compare with each identity's baud rate.
    wire.hostConfigure(baudRate);
    quint32 count = 0;
    wire.hostWrite(reinterpret_cast<const quint8 *>(poll.constData()), quint32(poll.size()), count);
    QByteArray got(16, '\0');
    wire.hostRead(reinterpret_cast<quint8 *>(got.data()), quint32(got.size()), count, 10);
    QCOMPARE(got.left(int(count)).toHex(' '), answer.toHex(' '));
}

// Every kind the registry holds has a model; a kind of a protocol that no
// model speaks has none.
void tst_UpdateDeviceModels::simulatorPlaysEveryRegisteredKindOnly()
{
    // The failure message names the kind, so an unplayable kind is easy to find.
    for (const DeviceKind *kind : DeviceKindRegistry::all())
        QVERIFY2(SimDeviceFactory::plays(*kind), qPrintable(kind->name()));
    const NewProtocolKind kind;
    QVERIFY(!SimDeviceFactory::plays(kind));
    // takesEntryDelay is false as well, and create returns a SimDevice with no model and no units
    // instead of failing.
    QVERIFY(!SimDeviceFactory::takesEntryDelay(kind));
    const SimDevice device = SimDeviceFactory::create(kind);
    QVERIFY(!device.model);
    QVERIFY(!device.units);
}

QTEST_GUILESS_MAIN(tst_UpdateDeviceModels)
