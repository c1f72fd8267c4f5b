#include "KindBench.h"

#include "support/HexBytes.h"

#include "core/devices/DeviceKindRegistry.h"
#include "core/devices/expansion/ExpansionDevice.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/devices/kinds1and3/Kinds1And3Device.h"
#include "core/devices/programcard/ProgramCardDevice.h"
#include "core/link/UpdateCommand.h"

// Two blocks: 00 03 AA BB CC and 00 01 DD.
const QByteArray KindBench::kImageFile = "0003AABBCC0001DD";
const QByteArray KindBench::kRecordFile = ":0300300002337A1E\r\n:02003300AABB66\r\n:00000001FF\r\n";
const QByteArray KindBench::kCardFile = QByteArray::fromHex("0300010203" "0200AABB" "0100CC");

KindBench::Protocol KindBench::protocolOf(const DeviceKind &kind)
{
    if (dynamic_cast<const Kinds1And3Device *>(&kind))
        return Protocol::Kinds1And3;
    if (dynamic_cast<const ProgramCardDevice *>(&kind))
        return Protocol::ProgramCard;
    if (dynamic_cast<const Kind4Device *>(&kind))
        return Protocol::Kind4;
    if (!dynamic_cast<const ExpansionDevice *>(&kind))
        qFatal("kind %d speaks a protocol the update tests do not know", kind.number());
    return Protocol::Expansion;
}

KindBench::Protocol KindBench::protocolOf(int kind)
{
    return protocolOf(*DeviceKindRegistry::find(kind));
}

QByteArray KindBench::fileOf(const DeviceKind &kind)
{
    switch (protocolOf(kind)) {
    case Protocol::Kinds1And3:
        return kImageFile;
    case Protocol::ProgramCard:
        return kCardFile;
    case Protocol::Kind4:
    case Protocol::Expansion:
        break;
    }
    return kRecordFile;
}

QByteArray KindBench::fileOf(int kind)
{
    return fileOf(*DeviceKindRegistry::find(kind));
}

QList<QByteArray> KindBench::unitsOf(const DeviceKind &kind)
{
    switch (protocolOf(kind)) {
    case Protocol::Kinds1And3:
        return {hex("0003AABBCC"), hex("0001DD")};
    case Protocol::ProgramCard:
        return {hex("0300010203"), hex("0200AABB"), hex("0100CC")};
    case Protocol::Kind4:
    case Protocol::Expansion:
        break;
    }
    return {hex("3A0300300002337A1E"), hex("3A02003300AABB66"), hex("3A00000001FF")};
}

QList<QByteArray> KindBench::unitsOf(int kind)
{
    return unitsOf(*DeviceKindRegistry::find(kind));
}

KindBench::KindBench(int kind)
    : KindBench(*DeviceKindRegistry::find(kind))
{
}

KindBench::KindBench(const DeviceKind &kind)
    : m_kind(kind)
    , m_device(SimDeviceFactory::create(kind))
    , m_rig(*m_device.model)
{
    m_rig.setUpFor(kind);
    m_path = m_rig.chooseFile(QStringLiteral("fw"), fileOf(kind));
}

void KindBench::run()
{
    UpdateCommand(m_rig.context()).onUpdate(&m_kind);
}
