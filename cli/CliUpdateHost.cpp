#include "cli/CliUpdateHost.h"

#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {
constexpr int kBarWidth = 30;

// The percentage at the end of a status text such as "Transferring 42%", or -1.
int percentOf(const QString &status)
{
    static const QRegularExpression trailingPercent(QStringLiteral("(\\d+)%\\s*$"));
    const QRegularExpressionMatch match = trailingPercent.match(status);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
}

CliUpdateHost::CliUpdateHost(const QString &file, bool assumeYes)
    : m_file(file)
    , m_assumeYes(assumeYes)
    , m_onTerminal(isatty(fileno(stderr)))
{
}

QString CliUpdateHost::ChooseFile(const QString &, const QString &)
{
    return m_file;
}

bool CliUpdateHost::AskOkCancel(const QString &text, Icon)
{
    if (m_assumeYes)
        return true;
    std::fprintf(stderr, "%s Send %s to the device? [y/N] ", qPrintable(text), qPrintable(m_file));
    std::fflush(stderr);
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed().toLower();
    const bool ok = answer == QLatin1String("y") || answer == QLatin1String("yes");
    m_cancelled = !ok;
    return ok;
}

void CliUpdateHost::ShowMessage(const QString &text, Icon)
{
    finishProgress();
    std::fprintf(stderr, "lumetra-cli update: %s\n", qPrintable(text));
}

void CliUpdateHost::SetStatusText(const QString &text)
{
    if (text.trimmed().isEmpty() || text == m_lastStatus)
        return;
    m_lastStatus = text;
    const int percent = percentOf(text);
    if (!m_onTerminal || percent < 0) {
        finishProgress();
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", QByteArray(filled, '#').constData(),
                 QByteArray(kBarWidth - filled, ' ').constData(), percent);
    std::fflush(stderr);
    m_barShown = true;
}

void CliUpdateHost::SetSentBytesText(const QString &)
{
}

void CliUpdateHost::StopMonitor()
{
}

void CliUpdateHost::RestartMonitor()
{
}

void CliUpdateHost::finishProgress()
{
    if (m_barShown)
        std::fprintf(stderr, "\n");
    m_barShown = false;
}
