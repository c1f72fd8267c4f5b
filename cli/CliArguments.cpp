/*
 * Builds one command's QCommandLineParser with its own -h/--help and the shared --kind, --port and
 * --trace options, then maps parse results to exit codes and stderr messages. Help text is
 * rewritten to name the command as typed. kind() reads the parsed --kind value, so it needs a
 * successful parse() first, which parseKind() keeps.
 */
#include "cli/CliArguments.h"

#include "cli/CliOutput.h"
#include "core/devices/DeviceKindRegistry.h"

#include <QCoreApplication>

#include <cstdio>

CliArguments::CliArguments(const QString &command, const QString &description)
    : m_command(command)
    , m_kind(QStringLiteral("kind"), QStringLiteral("Device kind: %1.").arg(DeviceKindRegistry::choicesText()),
             QStringLiteral("K"))
    , m_port(QStringLiteral("port"), QStringLiteral("Use this serial port instead of looking for the device."),
             QStringLiteral("PATH"))
    , m_trace(QStringLiteral("trace"), QStringLiteral("Print every byte written and read, with its time, on stderr."))
{
    describe(m_parser, description);
    m_parser.addOptions({m_kind, m_port, m_trace});
}

bool CliArguments::parse(const QStringList &arguments, ExitCode &exitCode)
{
    // Qt takes the first entry as the program name and never parses it as an option, so the typed
    // command goes there.
    if (!m_parser.parse(QStringList{QStringLiteral("lumetra-cli ") + m_command} + arguments)) {
        std::fprintf(stderr, "lumetra-cli %s: %s\n", qPrintable(m_command), qPrintable(m_parser.errorText()));
        exitCode = ExitCode::UsageError;
        return false;
    }
    // Asked by name, because describe() adds its own help option rather than Qt's; false with
    // Success stops the caller without an error.
    if (m_parser.isSet(QStringLiteral("help"))) {
        CliOutput::print("%s", qPrintable(helpText(m_parser, m_command)));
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
    // Swaps the name right after "Usage: " by position: started "/usr/bin/lumetra-cli" and command
    // "probe" turn "Usage: /usr/bin/lumetra-cli [options]" into "Usage: lumetra-cli probe
    // [options]"; any other text is kept as Qt wrote it.
    if (text.startsWith(usage + started))
        text.replace(usage.size(), started.size(), QStringLiteral("lumetra-cli ") + command);
    return text;
}

QString CliArguments::wrapped(const QString &text)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A space and the word must keep the line under kHelpColumns: a 75-character line and
            // a 4-character word make 80, so the word opens a new line.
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

const DeviceKind *CliArguments::kind()
{
    const DeviceKind *kind = DeviceKindRegistry::fromName(m_parser.value(m_kind));
    if (!kind)
        std::fprintf(stderr, "lumetra-cli %s: --kind must be %s\n", qPrintable(m_command),
                     qPrintable(DeviceKindRegistry::choicesText()));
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
