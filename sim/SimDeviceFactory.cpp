#include "sim/SimDeviceFactory.h"

#include "sim/AdaptorDeviceModel.h"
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

std::unique_ptr<DeviceModel> programCard(const SimFaults &faults, RecordReplies **records)
{
    auto card = std::make_unique<ProgramCardModel>();
    card->setAnswersProbe(!faults.silent);
    applyRecordFaults(card->records(), faults, kCheckFailed);
    *records = &card->records();
    return card;
}

std::unique_ptr<DeviceModel> expansionUnit(const SimFaults &faults, RecordReplies **records)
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
    *records = &unit->records();
    return unit;
}

// For these kinds a wrong reply is one to the connection monitor's poll.
template <typename Model>
void applyProbeFaults(Model &device, const SimFaults &faults)
{
    device.setSilent(faults.silent);
    device.setWrongReplies(faults.wrongReplies);
    device.setShortVersion(faults.shortVersion);
}

std::unique_ptr<DeviceModel> behindAdaptor(int kind, const SimFaults &faults, RecordReplies **records)
{
    if (kind == 4) {
        auto device = std::make_unique<Kind4Model>();
        applyProbeFaults(*device, faults);
        applyRecordFaults(device->records(), faults, kCheckFailed, false);
        *records = &device->records();
        return std::make_unique<AdaptorEcho>(std::move(device));
    }
    auto device = std::make_unique<Kinds1And3Model>(kind);
    applyProbeFaults(*device, faults);
    applyRecordFaults(device->blocks(), faults, Kinds1And3Model::kCrcError, false);
    *records = &device->blocks();
    return std::make_unique<AdaptorEcho>(std::move(device));
}
}

std::unique_ptr<DeviceModel> SimDeviceFactory::create(int kind, const SimFaults &faults, RecordReplies **records)
{
    RecordReplies *keeper = nullptr;
    std::unique_ptr<DeviceModel> model;
    if (kind == 2)
        model = programCard(faults, &keeper);
    else if (kind == 5)
        model = expansionUnit(faults, &keeper);
    else
        model = behindAdaptor(kind, faults, &keeper);
    model->setReplyDelay(faults.replyDelayMs);
    if (records)
        *records = keeper;
    return model;
}
