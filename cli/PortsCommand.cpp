#include "cli/PortsCommand.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "cli/CliArguments.h"
#include "core/serial/QtUsbDeviceSource.h"
#include "core/serial/UsbUart.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {
QString kindsMatching(const QString &instanceId)
{
    QStringList kinds;
    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        if (UsbUart::identifierMatches(instanceId, kind->matchText()))
            kinds << QStringLiteral("%1 (%2)").arg(kind->number()).arg(kind->name());
    }
    return kinds.isEmpty() ? QStringLiteral("-") : kinds.join(QStringLiteral(", "));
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

int PortsCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(summary());
    parser.addHelpOption();
    if (!parser.parse(QStringList{QStringLiteral("lumetra-cli ports")} + arguments)) {
        std::fprintf(stderr, "lumetra-cli ports: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(CliArguments::helpText(parser, name())));
        return 0;
    }
    QtUsbDeviceSource source;
    int shown = 0;
    for (const UsbSerialDevice &device : source.devices()) {
        const QString id = device.instanceId();
        if (id.isEmpty())
            continue;
        std::printf("%-12s %-40s kinds: %s\n", qPrintable(device.portName), qPrintable(id),
                    qPrintable(kindsMatching(id)));
        ++shown;
    }
    if (!shown)
        std::printf("no USB serial devices\n");
    return 0;
}
