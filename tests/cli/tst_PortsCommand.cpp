// What lumetra-cli ports says of the host's ports: the kinds each matches,
// and for a USB port that matches none, what the kinds look for.
#include "support/RealWorldPorts.h"

#include "cli/PortsCommand.h"

#include <QtTest>

namespace {
// Finds the port of that name among realWorldPorts(); a name with no match gives a
// default-constructed PortInfo.
PortInfo realPort(const QString &portName)
{
    for (const RealWorldPort &real : realWorldPorts()) {
        if (real.port.portName == portName)
            return real.port;
    }
    return {};
}

#ifdef Q_OS_WIN
// USB vendor and product ids, written as each host's own tools show them.
const char kFtdi[] = "VID_0403&PID_6001";
const char kCard[] = "VID_03EB&PID_6119";
const char kUnit[] = "VID_10C4&PID_EA60";
#else
const char kFtdi[] = "0403:6001";
const char kCard[] = "03eb:6119";
const char kUnit[] = "10c4:ea60";
#endif
}

class tst_PortsCommand : public QObject
{
    Q_OBJECT

private slots:
    void eachPortWithItsKinds();
};

// The five ports cover a serial-number match, an adaptor of the same ids whose serial number lacks
// "LMT-001", a card without a serial number, the expansion unit and a port not on USB; the
// expected report keeps the order the ports are passed in.
void tst_PortsCommand::eachPortWithItsKinds()
{
    const QString report = PortsCommand::report(
        {realPort(QStringLiteral("COM3")), realPort(QStringLiteral("COM7")), realPort(QStringLiteral("COM12")),
         realPort(QStringLiteral("COM4")), realPort(QStringLiteral("COM1"))});

    // For a USB port that matches nothing, the report names what every kind looks for, kinds
    // sharing a rule grouped together.
    const QString wanted = QStringLiteral("kinds 1, 3 and 4 look for a serial number containing \"LMT-001\", "
                                          "kind 2 for %1, kind 5 for %2")
                               .arg(QLatin1String(kCard), QLatin1String(kUnit));
    const QStringList lines{
        QStringLiteral("COM3  %1  serial number \"LMT-001A\"  USB Serial Port").arg(QLatin1String(kFtdi)),
        QStringLiteral("    matches kinds 1, 3 and 4 (vex1, soltrax, mirda): a serial number containing \"LMT-001\""),
        QStringLiteral("COM7  %1  serial number \"A50285BIA\"  USB Serial Port").arg(QLatin1String(kFtdi)),
        QStringLiteral("    matches no kind: ") + wanted,
        QStringLiteral("COM12  %1  no serial number  USB Serial Device").arg(QLatin1String(kCard)),
        QStringLiteral("    matches kind 2 (program-card): %1").arg(QLatin1String(kCard)),
        QStringLiteral("COM4  %1  serial number \"0001\"  Silicon Labs CP210x USB to UART Bridge")
            .arg(QLatin1String(kUnit)),
        QStringLiteral("    matches kind 5 (expansion): %1").arg(QLatin1String(kUnit)),
        QStringLiteral("COM1  not on USB  Communications Port"),
        QStringLiteral("    matches no kind: every kind is a USB device"),
    };
    // The report ends with a newline, so splitting it leaves one trailing empty string.
    QCOMPARE(report.split(QLatin1Char('\n')), lines + QStringList{QString()});
    // With no ports at all, the report is a single line.
    QCOMPARE(PortsCommand::report({}), QStringLiteral("no serial ports\n"));
}

QTEST_GUILESS_MAIN(tst_PortsCommand)
#include "tst_PortsCommand.moc"
