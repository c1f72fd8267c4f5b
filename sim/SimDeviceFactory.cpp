/*
 * Builds the simulated device for a device kind by taking the first entry of a table whose
 * protocol type the kind is an instance of, and calling that entry's builder with the requested
 * faults. Each builder makes the protocol's model, hands the faults to the model and to its keeper
 * of received records, and returns the owning pointer together with raw pointers to the device and
 * its keeper. create then sets the reply delay on that device, and wraps it in the caller's
 * in-between model and, for echoing kinds, in an adaptor echo. The raw pointers keep naming the
 * built device, not these wrappers.
 */
#include "sim/SimDeviceFactory.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/expansion/ExpansionDevice.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/devices/kinds1and3/Kinds1And3Device.h"
#include "core/devices/programcard/ProgramCardDevice.h"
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

// Gives the record keeper every record fault. The crc-error count is answered with the device's
// own check-failed byte. wrongRecords is false for devices behind the adaptor, whose wrong replies
// go to the probe instead (see behindAdaptor).
void applyRecordFaults(RecordReplies &records, const SimFaults &faults, quint8 checkFailed, bool wrongRecords = true)
{
    records.setAcknowledging(!faults.silent);
    records.acknowledgeFor(faults.faultsAfter);
    records.silentFor(faults.silentRecords);
    records.wrongRepliesFor(faults.crcErrors, checkFailed);
    if (wrongRecords)
        records.wrongRepliesFor(faults.wrongReplies);
    // -1, the default, means the device never leaves the bus.
    if (faults.unplugAfter >= 0)
        records.unplugAfter(faults.unplugAfter);
}

// The card is a USB device of its own, which hears every line speed.
SimDevice programCard(const DeviceKind &, const SimFaults &faults)
{
    auto card = std::make_unique<ProgramCardModel>();
    card->setAnswersProbe(!faults.silent);
    applyRecordFaults(card->records(), faults, kCheckFailed);
    DeviceModel *device = card.get();
    RecordReplies *records = &card->records();
    return {std::move(card), device, records};
}

SimDevice expansionUnit(const DeviceKind &kind, const SimFaults &faults)
{
    auto unit = std::make_unique<ExpansionModel>(kind.identity());
    // A fault left at its default changes nothing here; the unit keeps its own answers.
    if (faults.fourthD6Only)
        unit->setEntryAnswers(ExpansionModel::EntryAnswers::FourthD6InARow);
    if (faults.entryDelayMs)
        unit->setEntryDelay(*faults.entryDelayMs);
    // With silent, command 0xD5 is given an empty reply.
    if (faults.silent)
        unit->setCommandReply(0xD5, {});
    // Only the first six bytes of the default version are kept.
    if (faults.shortVersion)
        unit->setCommandReply(kReadVersion, ExpansionModel::defaultVersion().left(6));
    applyRecordFaults(unit->records(), faults, ExpansionModel::kBadRecord);
    DeviceModel *device = unit.get();
    RecordReplies *records = &unit->records();
    return {std::move(unit), device, records};
}

// For these devices a wrong reply is one to the connection monitor's poll.
SimDevice behindAdaptor(std::unique_ptr<AdaptorDeviceModel> device, const SimFaults &faults, quint8 checkFailed)
{
    // These devices take the wrong-reply count themselves, as wrong answers to the probe, so the
    // record keeper does not get it as well.
    device->setSilent(faults.silent);
    device->setWrongReplies(faults.wrongReplies);
    device->setShortVersion(faults.shortVersion);
    applyRecordFaults(device->units(), faults, checkFailed, false);
    DeviceModel *inside = device.get();
    RecordReplies *units = &device->units();
    return {std::move(device), inside, units};
}

// The device answers the version command in the form its kind reads.
SimDevice kinds1And3(const DeviceKind &kind, const SimFaults &faults)
{
    // The static_cast holds because this builder is reached only after speaks<Kinds1And3Device>
    // matched the kind in kPlays.
    const bool programNumber = static_cast<const Kinds1And3Device &>(kind).versionForm()
        == Kinds1And3Device::VersionForm::ProgramNumber;
    const QByteArray version = programNumber ? Kinds1And3Model::vex1Version() : Kinds1And3Model::defaultVersion();
    return behindAdaptor(std::make_unique<Kinds1And3Model>(kind.identity(), version), faults,
                         Kinds1And3Model::kCrcError);
}

SimDevice kind4(const DeviceKind &kind, const SimFaults &faults)
{
    return behindAdaptor(std::make_unique<Kind4Model>(kind.identity()), faults, kCheckFailed);
}

// True when the kind is, or derives from, the protocol's device type.
template <typename Protocol>
bool speaks(const DeviceKind &kind)
{
    return dynamic_cast<const Protocol *>(&kind) != nullptr;
}

// The model that plays each protocol.
struct Play {
    bool (*speaks)(const DeviceKind &kind);
    SimDevice (*build)(const DeviceKind &kind, const SimFaults &faults);
    bool takesEntryDelay;
};
// Searched in order and the first match wins, so a kind deriving from two listed types gets the
// earlier entry. Only the expansion unit's entry takes an entry delay.
const Play kPlays[] = {
    {speaks<Kinds1And3Device>, kinds1And3, false},
    {speaks<ProgramCardDevice>, programCard, false},
    {speaks<Kind4Device>, kind4, false},
    {speaks<ExpansionDevice>, expansionUnit, true},
};

const Play *playOf(const DeviceKind &kind)
{
    for (const Play &play : kPlays) {
        if (play.speaks(kind))
            return &play;
    }
    // Kinds whose protocol no entry speaks have no play.
    return nullptr;
}
}

bool SimDeviceFactory::plays(const DeviceKind &kind)
{
    return playOf(kind);
}

// The maker's adaptor is part of the model where the kind echoes.
SimDevice SimDeviceFactory::create(const DeviceKind &kind, const SimFaults &faults, const Between &between)
{
    const Play *play = playOf(kind);
    // No play gives an empty SimDevice: a null model and null device and units pointers.
    if (!play)
        return {};
    SimDevice device = play->build(kind, faults);
    // The delay is set before any wrapping, so it applies to the device itself and not to the
    // adaptor echo or whatever stands between.
    device.model->setReplyDelay(faults.replyDelayMs);
    if (between)
        device.model = between(std::move(device.model));
    // The echo goes outermost, after the in-between model, so bytes are echoed before they pass
    // any cable.
    if (kind.echoes())
        device.model = std::make_unique<AdaptorEcho>(std::move(device.model));
    return device;
}

bool SimDeviceFactory::takesEntryDelay(const DeviceKind &kind)
{
    const Play *play = playOf(kind);
    return play && play->takesEntryDelay;
}
