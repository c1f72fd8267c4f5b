#include "cli/PortsCommand.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "cli/CliArguments.h"
#include "core/serial/PortFinder.h"
#include "core/serial/QtPortSource.h"

#include <cstdio>

namespace {
QString kindsMatching(const PortInfo &port)
{
    QStringList kinds;
    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        if (kind->match().matches(port))
            kinds << QStringLiteral("%1 (%2)").arg(kind->number()).arg(kind->name());
    }
    return kinds.isEmpty() ? QStringLiteral("-") : kinds.join(QStringLiteral(", "));
}

// The USB device as Windows names it in its device list: USB\VID_10C4&PID_EA60\0001.
QString usbIdentity(const PortInfo &port)
{
    return QStringLiteral("USB\\VID_%1&PID_%2\\%3")
        .arg(*port.vendorId, 4, 16, QLatin1Char('0'))
        .arg(*port.productId, 4, 16, QLatin1Char('0'))
        .arg(port.serialNumber)
        .toUpper();
}
}

QString PortsCommand::name() const
{
    return QStringLiteral("ports");
}

QString PortsCommand::summary() const
{
    return QStringLiteral("List the host's USB serial devices and the device kinds they match.");
}

ExitCode PortsCommand::run(const QStringList &arguments)
{
    CliArguments args(QStringLiteral("lumetra-cli ") + name(), summary());
    ExitCode exitCode = ExitCode::Success;
    if (!args.parse(arguments, exitCode))
        return exitCode;
    QtPortSource source;
    const QList<PortInfo> ports = PortFinder(source).usbPorts();
    for (const PortInfo &port : ports) {
        std::printf("%-12s %-40s kinds: %s\n", qPrintable(port.portName), qPrintable(usbIdentity(port)),
                    qPrintable(kindsMatching(port)));
    }
    if (ports.isEmpty())
        std::printf("no USB serial devices\n");
    return ExitCode::Success;
}
