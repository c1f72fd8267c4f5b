#include "core/devices/DeviceKindRegistry.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/expansion/ExpansionDevice.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/devices/kinds1and3/Kinds1And3Device.h"
#include "core/devices/programcard/ProgramCardDevice.h"

const QList<const DeviceKind *> &DeviceKindRegistry::all()
{
    static const Kinds1And3Device vex1(Kinds1And3Device::vex1());
    static const ProgramCardDevice programCard;
    static const Kinds1And3Device soltrax(Kinds1And3Device::soltrax());
    static const Kind4Device mirda;
    static const ExpansionDevice expansion;
    static const QList<const DeviceKind *> kinds{&vex1, &programCard, &soltrax, &mirda, &expansion};
    return kinds;
}

const DeviceKind *DeviceKindRegistry::find(int number)
{
    for (const DeviceKind *kind : all())
        if (kind->number() == number)
            return kind;
    return nullptr;
}

const DeviceKind *DeviceKindRegistry::fromName(const QString &text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return find(number);
    for (const DeviceKind *kind : all())
        if (text.compare(kind->name(), Qt::CaseInsensitive) == 0)
            return kind;
    return nullptr;
}
