#include "core/devices/DeviceKindRegistry.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/expansion/ExpansionDevice.h"
#include "core/devices/kind4/Kind4Device.h"
#include "core/devices/kinds1and3/Kinds1And3Device.h"
#include "core/devices/programcard/ProgramCardDevice.h"

namespace {
// The maker's own USB adaptor, which echoes every byte, carries kinds 1, 3
// and 4. What names it is its USB serial number.
UsbMatch makersAdaptor()
{
    return UsbMatch::serialNumber(QStringLiteral("LMT-001"));
}

// "a, b or c" with lastJoin "or".
QString joined(const QStringList &items, const QString &lastJoin)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + lastJoin + QLatin1Char(' ')
        + items.last();
}
}

// Each kind is its protocol's type and its identity: number, name, title,
// USB device, echo, speed, and the main window's radio button with its caption.
const QList<const DeviceKind *> &DeviceKindRegistry::all()
{
    static const Kinds1And3Device vex1({1, "vex1", "Model VEX1", makersAdaptor(), true, 19200, 1000, "VEX1"},
                                       Kinds1And3Device::vex1());
    // The program card is a USB device of its own: vendor 0x03EB (Atmel), product 0x6119.
    static const ProgramCardDevice programCard(
        {2, "program-card", "Program card", UsbMatch::ids(0x03EB, 0x6119), false, 19200, 1001});
    static const Kinds1And3Device soltrax(
        {3, "soltrax", "ESC model SOLTRAX", makersAdaptor(), true, 1200, 1002, "SOLTRAX"}, Kinds1And3Device::soltrax());
    static const Kind4Device mirda({4, "mirda", "ESC model MIRDA", makersAdaptor(), true, 19200, 1003, "MIRDA"});
    // The expansion unit's own USB-to-UART bridge, a Silicon Labs CP210x:
    // vendor 0x10C4, product 0xEA60.
    static const ExpansionDevice expansion(
        {5, "expansion", "Expansion unit", UsbMatch::ids(0x10C4, 0xEA60), false, 19200, 1004});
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

QString DeviceKindRegistry::numbersText(const QList<const DeviceKind *> &kinds, const QString &lastJoin)
{
    QStringList numbers;
    bool runsOn = true;
    for (const DeviceKind *kind : kinds) {
        runsOn = runsOn && (numbers.isEmpty() || kind->number() == numbers.last().toInt() + 1);
        numbers << QString::number(kind->number());
    }
    if (runsOn && numbers.size() > 2)
        return numbers.first() + QStringLiteral(" to ") + numbers.last();
    return joined(numbers, lastJoin);
}

QString DeviceKindRegistry::choicesText()
{
    QStringList names;
    for (const DeviceKind *kind : all())
        names << kind->name();
    const QString orWord = QStringLiteral("or");
    return numbersText(all(), orWord) + QStringLiteral(", ") + joined(names, orWord);
}

QList<const DeviceKind *> DeviceKindRegistry::echoing()
{
    QList<const DeviceKind *> kinds;
    for (const DeviceKind *kind : all())
        if (kind->echoes())
            kinds << kind;
    return kinds;
}
