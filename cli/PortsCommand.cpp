/*
 * Lists the host's serial ports and, for each one, which registered device kinds its USB identity
 * matches. kindsByDevice groups the registry's kinds by their USB match, so kinds sharing one
 * adaptor are named together. report then gives each port a line of its details and a line of
 * matches, or of what the kinds look for when none match. run parses only for --help before
 * printing the report.
 */
#include "cli/PortsCommand.h"

#include "cli/CliArguments.h"
#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "cli/CliOutput.h"
#include "core/serial/PortInfo.h"
#include "core/serial/QtPortSource.h"
#include "core/serial/UsbMatch.h"

#include <QCommandLineParser>

#include <algorithm>

#include <cstdio>

namespace {
// The kinds that look for one USB device: kinds 1, 3 and 4 share the maker's adaptor.
struct KindsOfOneDevice {
    UsbMatch match;
    QList<const DeviceKind *> kinds;
};

QList<KindsOfOneDevice> kindsByDevice()
{
    QList<KindsOfOneDevice> devices;
    // Kinds are grouped by their match's text, in registry order: the first kind with a given text
    // opens a group, and later ones join it.
    for (const DeviceKind *kind : DeviceKindRegistry::all()) {
        auto same = std::find_if(devices.begin(), devices.end(), [kind](const KindsOfOneDevice &device) {
            return device.match.text() == kind->match().text();
        });
        if (same == devices.end())
            devices.append({kind->match(), {kind}});
        else
            same->kinds.append(kind);
    }
    return devices;
}

QString kindsText(const QList<const DeviceKind *> &kinds)
{
    // Says 'kind ' for one and 'kinds ' for more, before the numbers joined with 'and'.
    return (kinds.size() == 1 ? QStringLiteral("kind ") : QStringLiteral("kinds "))
        + DeviceKindRegistry::numbersText(kinds, QStringLiteral("and"));
}

QString namesText(const QList<const DeviceKind *> &kinds)
{
    QStringList names;
    for (const DeviceKind *kind : kinds)
        names << kind->name();
    return names.join(QStringLiteral(", "));
}

// ttyUSB0  0403:6001  serial number "LMT-001A"  FT232R USB UART
QString portLine(const PortInfo &port)
{
    QStringList fields{port.portName};
    if (port.isUsb()) {
        fields << UsbMatch::idsOf(port)
               << (port.serialNumber.isEmpty() ? QStringLiteral("no serial number")
                                               : QStringLiteral("serial number \"%1\"").arg(port.serialNumber));
    } else {
        fields << QStringLiteral("not on USB");
    }
    if (!port.description.isEmpty())
        fields << port.description;
    return fields.join(QStringLiteral("  "));
}

QString kindLine(const PortInfo &port, const QList<KindsOfOneDevice> &devices)
{
    // A port not on USB has no IDs to compare, so it is settled before any group is tried.
    if (!port.isUsb())
        return QStringLiteral("matches no kind: every kind is a USB device");
    QStringList matched;
    for (const KindsOfOneDevice &device : devices) {
        // A port may match several groups; all of them are listed, separated by semicolons.
        if (device.match.matches(port))
            matched << QStringLiteral("%1 (%2): %3")
                           .arg(kindsText(device.kinds), namesText(device.kinds), device.match.description());
    }
    if (!matched.isEmpty())
        return QStringLiteral("matches ") + matched.join(QStringLiteral("; "));
    QStringList wanted;
    for (const KindsOfOneDevice &device : devices) {
        // The line reads as one sentence: the first group gets 'looks for' or 'look for' to agree
        // with its count, and each later group just 'for'.
        const QString verb = wanted.isEmpty() ? (device.kinds.size() == 1 ? QStringLiteral(" looks for ")
                                                                           : QStringLiteral(" look for "))
                                              : QStringLiteral(" for ");
        wanted << kindsText(device.kinds) + verb + device.match.description();
    }
    return QStringLiteral("matches no kind: ") + wanted.join(QStringLiteral(", "));
}
}

QString PortsCommand::name() const
{
    return QStringLiteral("ports");
}

QString PortsCommand::summary() const
{
    return QStringLiteral("List the host's serial ports and the device kinds each matches.");
}

QString PortsCommand::report(const QList<PortInfo> &ports)
{
    // With no ports, the kinds are not consulted at all.
    if (ports.isEmpty())
        return QStringLiteral("no serial ports\n");
    const QList<KindsOfOneDevice> devices = kindsByDevice();
    QString text;
    for (const PortInfo &port : ports)
        text += portLine(port) + QStringLiteral("\n    ") + kindLine(port, devices) + QLatin1Char('\n');
    return text;
}

ExitCode PortsCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    CliArguments::describe(parser, summary());
    // The parser takes its first element as the program name. A parse error exits 2 without the
    // --help hint.
    if (!parser.parse(QStringList{QStringLiteral("lumetra-cli ports")} + arguments)) {
        std::fprintf(stderr, "lumetra-cli ports: %s\n", qPrintable(parser.errorText()));
        return ExitCode::UsageError;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        CliOutput::print("%s", qPrintable(CliArguments::helpText(parser, name())));
        return ExitCode::Success;
    }
    // Listing succeeds even when no port is found.
    CliOutput::print("%s", qPrintable(report(QtPortSource().ports())));
    return ExitCode::Success;
}
