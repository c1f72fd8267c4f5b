#include "sim/SimDeviceFactory.h"

#include "core/devices/KindIdentity.h"
#include "sim/AdaptorEcho.h"
#include "sim/ExpansionModel.h"
#include "sim/Kind4Model.h"
#include "sim/Kinds1And3Model.h"
#include "sim/ProgramCardModel.h"
#include "sim/RecordReplies.h"

namespace {
constexpr quint8 kReadVersion = 0xD7;
// What a device without an answer of its own for a broken record sends instead
// of its acknowledgement.
constexpr quint8 kCheckFailed = 0x00;

struct Model {
    std::unique_ptr<DeviceModel> device;
    RecordReplies *records = nullptr;
};
using Build = Model (*)(const KindIdentity &identity, const SimFaults &faults);

void applyRecordFaults(RecordReplies &records, const SimFaults &faults, quint8 checkFailed, bool wrongRecords = true)
{
    records.setAcknowledging(!faults.silent);
    records.acknowledgeFor(faults.faultsAfter);
    records.silentFor(faults.silentRecords);
    records.wrongRepliesFor(faults.crcErrors, checkFailed);
    if (wrongRecords)
        records.wrongRepliesFor(faults.wrongReplies);
    if (faults.unplugAfter >= 0)
        records.unplugAfter(faults.unplugAfter);
}

Model programCard(const KindIdentity &, const SimFaults &faults)
{
    auto card = std::make_unique<ProgramCardModel>();
    card->setAnswersProbe(!faults.silent);
    applyRecordFaults(card->records(), faults, kCheckFailed);
    RecordReplies *records = &card->records();
    return {std::move(card), records};
}

Model expansionUnit(const KindIdentity &, const SimFaults &faults)
{
    auto unit = std::make_unique<ExpansionModel>();
    if (faults.fourthD6Only)
        unit->setEntryAnswers(ExpansionModel::EntryAnswers::FourthD6InARow);
    if (faults.entryDelayMs)
        unit->setEntryDelay(*faults.entryDelayMs);
    if (faults.silent)
        unit->setCommandReply(0xD5, {});
    if (faults.shortVersion)
        unit->setCommandReply(kReadVersion, ExpansionModel::defaultVersion().left(6));
    applyRecordFaults(unit->records(), faults, ExpansionModel::kBadRecord);
    RecordReplies *records = &unit->records();
    return {std::move(unit), records};
}

RecordReplies &unitsOf(Kinds1And3Model &device)
{
    return device.blocks();
}

RecordReplies &unitsOf(Kind4Model &device)
{
    return device.records();
}

quint8 checkFailedOf(const Kinds1And3Model &)
{
    return Kinds1And3Model::kCrcError;
}

quint8 checkFailedOf(const Kind4Model &)
{
    return kCheckFailed;
}

// For these devices a wrong reply is one to the connection monitor's poll.
// The maker's adaptor is part of the model where the kind echoes.
template <typename Device>
Model behindAdaptor(std::unique_ptr<Device> device, const KindIdentity &identity, const SimFaults &faults)
{
    device->setSilent(faults.silent);
    device->setWrongReplies(faults.wrongReplies);
    device->setShortVersion(faults.shortVersion);
    applyRecordFaults(unitsOf(*device), faults, checkFailedOf(*device), false);
    RecordReplies *records = &unitsOf(*device);
    if (!identity.echoes)
        return {std::move(device), records};
    return {std::make_unique<AdaptorEcho>(std::move(device)), records};
}

template <typename Device>
Model adaptorDevice(const KindIdentity &identity, const SimFaults &faults)
{
    return behindAdaptor(std::make_unique<Device>(identity), identity, faults);
}

Model vex1(const KindIdentity &identity, const SimFaults &faults)
{
    return behindAdaptor(std::make_unique<Kinds1And3Model>(identity, Kinds1And3Model::vex1Version()), identity,
                         faults);
}

// The model that plays each kind, by the kind's number.
struct Play {
    int kind;
    Build build;
};
const Play kPlays[] = {
    {1, vex1},
    {2, programCard},
    {3, adaptorDevice<Kinds1And3Model>},
    {4, adaptorDevice<Kind4Model>},
    {5, expansionUnit},
};
}

std::unique_ptr<DeviceModel> SimDeviceFactory::create(const KindIdentity &kind, const SimFaults &faults,
                                                      RecordReplies **records)
{
    for (const Play &play : kPlays) {
        if (play.kind != kind.number)
            continue;
        Model model = play.build(kind, faults);
        model.device->setReplyDelay(faults.replyDelayMs);
        if (records)
            *records = model.records;
        return std::move(model.device);
    }
    return nullptr;
}
