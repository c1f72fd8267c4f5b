#include "cli/CliUpdateHost.h"

#include "core/update/UpdateStatus.h"
#include "core/update/UpdateStatusText.h"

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
}

CliUpdateHost::CliUpdateHost(const QString &file, bool assumeYes, const UpdateTexts &texts)
    : m_file(file)
    , m_assumeYes(assumeYes)
    , m_texts(texts)
    , m_onTerminal(isatty(fileno(stderr)))
{
}

QString CliUpdateHost::chooseFile(const QString &, const QString &)
{
    return m_file;
}

bool CliUpdateHost::askOkCancel(const QString &text, Icon)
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

void CliUpdateHost::showMessage(const QString &text, Icon)
{
    finishProgress();
    std::fprintf(stderr, "lumetra-cli update: %s\n", qPrintable(text));
}

void CliUpdateHost::showStatus(const UpdateStatus &status)
{
    const QString text = UpdateStatusText::statusLine(status, m_texts);
    if (text.trimmed().isEmpty() || text == m_lastStatus)
        return;
    m_lastStatus = text;
    if (!m_onTerminal || status.m_stage != UpdateStatus::Stage::Transferring) {
        finishProgress();
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    const int percent = status.percent();
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", QByteArray(filled, '#').constData(),
                 QByteArray(kBarWidth - filled, ' ').constData(), percent);
    std::fflush(stderr);
    m_barShown = true;
}

void CliUpdateHost::stopMonitor()
{
}

void CliUpdateHost::restartMonitor()
{
}

void CliUpdateHost::markUpdateDone()
{
    m_succeeded = true;
}

void CliUpdateHost::finishProgress()
{
    if (m_barShown)
        std::fprintf(stderr, "\n");
    m_barShown = false;
}
