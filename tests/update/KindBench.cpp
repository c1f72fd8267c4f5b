/*
 * Builds the simulated device of each kind and pairs each kind with a small update file and the
 * exact units its device should receive. Member order matters in the constructor: makeModel fills
 * m_device and m_units before m_rig is built on the finished model, then the rig is set up for the
 * kind and the file is chosen.
 */
#include "KindBench.h"

#include "support/HexBytes.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "sim/AdaptorEcho.h"
#include "sim/ExpansionModel.h"
#include "sim/Kind4Model.h"
#include "sim/Kinds1And3Model.h"
#include "sim/ProgramCardModel.h"

std::unique_ptr<DeviceModel> KindBench::makeModel(int kind, DeviceModel *&device, RecordReplies *&units,
                                                  const Between &between)
{
    const KindIdentity &identity = DeviceKindRegistry::find(kind)->identity();
    std::unique_ptr<DeviceModel> model;
    switch (kind) {
    case 1:
    case 3: {
        // Kind 1 gets the model with the vex1 version; kind 3 keeps the model's default one.
        auto device1And3 = kind == 1 ? std::make_unique<Kinds1And3Model>(identity, Kinds1And3Model::vex1Version())
                                     : std::make_unique<Kinds1And3Model>(identity);
        units = &device1And3->blocks();
        model = std::move(device1And3);
        break;
    }
    case 2: {
        auto card = std::make_unique<ProgramCardModel>();
        units = &card->records();
        model = std::move(card);
        break;
    }
    case 4: {
        auto device4 = std::make_unique<Kind4Model>(identity);
        units = &device4->records();
        model = std::move(device4);
        break;
    }
    // Every kind other than 1 to 4 gets the expansion model.
    default: {
        auto unit = std::make_unique<ExpansionModel>();
        units = &unit->records();
        model = std::move(unit);
        break;
    }
    }
    // Taken before any wrapping, so device names the innermost model rather than between's or the
    // adaptor's.
    device = model.get();
    if (between)
        model = between(std::move(model));
    // The adaptor wraps whatever between returned, so between sits between the adaptor and the
    // device.
    if (identity.echoes)
        return std::make_unique<AdaptorEcho>(std::move(model));
    return model;
}

// Two blocks: 00 03 AA BB CC and 00 01 DD.
const QByteArray KindBench::kImageFile = "0003AABBCC0001DD";
const QByteArray KindBench::kRecordFile = ":0300300002337A1E\r\n:02003300AABB66\r\n:00000001FF\r\n";
// Three card records of 3, 2 and 1 data bytes, each with its little-endian length first.
const QByteArray KindBench::kCardFile = QByteArray::fromHex("0300010203" "0200AABB" "0100CC");

QByteArray KindBench::fileOf(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        return kImageFile;
    case 2:
        return kCardFile;
    default:
        return kRecordFile;
    }
}

QList<QByteArray> KindBench::unitsOf(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        // Each block keeps its two length bytes, as blocksOf splits them.
        return {hex("0003AABBCC"), hex("0001DD")};
    case 2:
        return {hex("0300010203"), hex("0200AABB"), hex("0100CC")};
    default:
        // Each record is ':' (3A) and the bytes its digits spell, as recordsOf makes them from
        // kRecordFile.
        return {hex("3A0300300002337A1E"), hex("3A02003300AABB66"), hex("3A00000001FF")};
    }
}

KindBench::KindBench(int kind)
    : m_kind(kind)
    , m_model(makeModel(kind, m_device, m_units))
    , m_rig(*m_model)
{
    // The session is set up for the kind before the file is chosen, so the rig sees the kind's
    // settings when the dialog is answered.
    m_rig.setUpFor(*DeviceKindRegistry::find(kind));
    m_path = m_rig.chooseFile(QStringLiteral("fw"), fileOf(kind));
}
