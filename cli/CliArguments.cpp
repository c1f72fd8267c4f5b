#include "cli/CliArguments.h"

#include "cli/CliOutput.h"
#include "core/devices/DeviceKindRegistry.h"

#include <QCoreApplication>

#include <cstdio>

CliArguments::CliArguments(const QString &command, const QString &description)
    : m_command(command)
    , m_kind(QStringLiteral("kind"))
    , m_port(QStringLiteral("port"), QStringLiteral("Use this serial port instead of looking for the device."),
             QStringLiteral("PATH"))
    , m_trace(QStringLiteral("trace"), QStringLiteral("Print every byte written and read, with its time, on stderr."))
{
    describe(m_parser, description);
}

void CliArguments::addKindOption(const QString &lead)
{
    m_kind = QCommandLineOption(QStringLiteral("kind"),
                                QStringLiteral("%1: %2.").arg(lead, DeviceKindRegistry::choicesText()),
                                QStringLiteral("K"));
    m_parser.addOption(m_kind);
}

void CliArguments::addDeviceOptions()
{
    addKindOption(QStringLiteral("Device kind"));
    m_parser.addOptions({m_port, m_trace});
}

void CliArguments::addVersionOption()
{
    m_parser.addVersionOption();
    m_versionOffered = true;
}

bool CliArguments::parse(const QStringList &arguments, ExitCode &exitCode)
{
    if (!m_parser.parse(QStringList{m_command} + arguments)) {
        printError(m_parser.errorText());
        exitCode = ExitCode::UsageError;
        return false;
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        CliOutput::print("%s", qPrintable(helpText(m_parser, m_command)));
        exitCode = ExitCode::Success;
        return false;
    }
    if (m_versionOffered && m_parser.isSet(QStringLiteral("version"))) {
        CliOutput::print("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                         qPrintable(QCoreApplication::applicationVersion()));
        exitCode = ExitCode::Success;
        return false;
    }
    return true;
}

void CliArguments::describe(QCommandLineParser &parser, const QString &description)
{
    parser.setApplicationDescription(wrapped(description));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options.")));
}

QString CliArguments::helpText(const QCommandLineParser &parser, const QString &command)
{
    QString text = parser.helpText();
    const QString started = QCoreApplication::arguments().value(0);
    const QString usage = QStringLiteral("Usage: ");
    if (text.startsWith(usage + started))
        text.replace(usage.size(), started.size(), command);
    return text;
}

QString CliArguments::wrapped(const QString &text)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!line.isEmpty() && line.size() + 1 + word.size() >= kHelpColumns) {
                lines << line;
                line.clear();
            }
            if (!line.isEmpty())
                line += QLatin1Char(' ');
            line += word;
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void CliArguments::printError(const QString &message) const
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(m_command), qPrintable(message));
}

const DeviceKind *CliArguments::kind()
{
    const DeviceKind *kind = DeviceKindRegistry::fromName(m_parser.value(m_kind));
    if (!kind)
        printError(QStringLiteral("--kind must be %1").arg(DeviceKindRegistry::choicesText()));
    return kind;
}

const DeviceKind *CliArguments::parseKind(const QStringList &arguments, ExitCode &exitCode)
{
    if (!parse(arguments, exitCode))
        return nullptr;
    const DeviceKind *chosen = kind();
    if (!chosen)
        exitCode = ExitCode::UsageError;
    return chosen;
}

std::optional<quint32> CliArguments::number(const QCommandLineOption &option, quint32 absent,
                                            const QString &expected) const
{
    if (!m_parser.isSet(option))
        return absent;
    bool ok = false;
    const QString text = m_parser.value(option);
    const quint32 value = text.toUInt(&ok);
    if (ok)
        return value;
    printError(QStringLiteral("bad --%1 '%2' (%3 expected)").arg(option.names().constFirst(), text, expected));
    return std::nullopt;
}
