/*
 * Serves an update from a terminal command: the file comes from the arguments, the confirmation
 * from stdin unless assumed, and status goes to one stream. showStatus routes by stage: Starting
 * starts clock and meter, Transferring feeds the meter and draws a bar or tenth lines, Finished
 * closes the meter, and other lines print once. Every plain line first calls finishProgress so it
 * does not share the bar's line.
 */
#include "cli/CliUpdateHost.h"

#include "core/update/UpdateFailureText.h"
#include "core/update/UpdateStatus.h"
#include "core/update/UpdateStatusText.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
// The Windows CRT spells these with a leading underscore; the macros keep the POSIX names below.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {
constexpr int kBarWidth = 30;
constexpr int kLineWidth = 100;

// What the user of a terminal does next; every procedure sends a file from
// its start again.
QString nextStep(const UpdateFailure &failure)
{
    // Needing a power cycle overrides whatever the cause was.
    if (failure.m_restart == UpdateFailure::Restart::AfterPowerCycle)
        return QStringLiteral("It may have been left waiting in its update mode, from which a new update cannot "
                              "start: switch it off (disconnect its battery) for a few seconds and on again, and "
                              "check its cable; then run the same command.");
    switch (failure.m_cause) {
    case UpdateFailure::Cause::DeviceGone:
        return QStringLiteral("Connect it again and run the same command to send the file from the start.");
    case UpdateFailure::Cause::DeviceSilent:
        return QStringLiteral("Check that it is powered and that its cable is in firmly, then run the same "
                              "command to send the file from the start.");
    case UpdateFailure::Cause::Refused:
        return QStringLiteral("Check that the file is the one made for this device and that --kind names it, "
                              "then run the command again.");
    case UpdateFailure::Cause::Ended:
        return QStringLiteral("Run the same command to send the file from the start.");
    }
    return {};
}
}

// Whether out is a terminal is fixed here and picks bar or line output for the whole run.
CliUpdateHost::CliUpdateHost(const QString &file, bool assumeYes, const UpdateTexts &texts, std::FILE *out)
    : m_file(file)
    , m_assumeYes(assumeYes)
    , m_out(out)
    , m_texts(texts)
    , m_onTerminal(isatty(fileno(out)))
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
    std::fprintf(m_out, "%s Send %s to the device? [y/N] ", qPrintable(text), qPrintable(m_file));
    std::fflush(m_out);
    // kAnswerLimit characters plus the terminator; fgets stops there and leaves the rest of a
    // longer line in stdin.
    char line[kAnswerLimit + 1] = {};
    if (!std::fgets(line, sizeof line, stdin))
        line[0] = '\0';
    // Trimmed and lower-cased, so "Y" or " Yes\n" accept; anything else, end of input included,
    // declines and marks the update cancelled.
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    const bool ok = answer == QLatin1String("y") || answer == QLatin1String("yes");
    m_cancelled = !ok;
    return ok;
}

void CliUpdateHost::showMessage(const QString &text, Icon)
{
    finishProgress();
    std::fprintf(m_out, "lumetra-cli update: %s\n", qPrintable(text));
}

void CliUpdateHost::showFailure(const UpdateFailure &failure)
{
    showMessage(failure.m_text, Icon::None);
    showMessage(UpdateFailureText::place(failure.m_place), Icon::None);
    showMessage(UpdateFailureText::cause(failure.m_cause) + QLatin1Char(' ') + nextStep(failure), Icon::None);
}

void CliUpdateHost::showStatus(const UpdateStatus &status)
{
    // Starting falls through after timing starts, so its own line can still print.
    if (status.m_stage == UpdateStatus::Stage::Starting)
        startTransfer();
    if (status.m_stage == UpdateStatus::Stage::Transferring) {
        showTransfer(status);
        return;
    }
    if (status.m_stage == UpdateStatus::Stage::Finished)
        m_meter.finish(m_clock.elapsed(), m_unitBytes);
    const QString text = UpdateStatusText::statusLine(status, m_texts);
    // Blank text and a repeat of the last line are skipped; transfers clear the last line so it
    // may print again afterwards.
    if (text.trimmed().isEmpty() || text == m_lastStatus)
        return;
    m_lastStatus = text;
    finishProgress();
    std::fprintf(m_out, "%s\n", qPrintable(text));
}

// On a terminal a bar that is drawn anew with every accepted unit; elsewhere
// (a log, a pipe) one line for each tenth of the file, and one again when the
// expansion unit starts the file over.
void CliUpdateHost::showTransfer(const UpdateStatus &status)
{
    // A transfer without a Starting status still gets a started clock before elapsed() is read.
    if (!m_clock.isValid())
        startTransfer();
    m_meter.record(status.m_sent, status.m_total, m_clock.elapsed());
    m_lastStatus.clear();
    if (m_onTerminal) {
        drawBar();
        return;
    }
    // Prints when the tenth changes: 9 to 10 percent prints, 10 to 19 does not; -1 at first makes
    // the first record print, and a restart's drop prints again.
    const int tenth = m_meter.percent() / 10;
    if (tenth == m_tenthShown)
        return;
    m_tenthShown = tenth;
    std::fprintf(m_out, "Transferring %s\n", qPrintable(m_meter.progressText()));
}

void CliUpdateHost::describeTransfer(const UpdatePlan &plan)
{
    m_unitBytes = plan.m_totalBytes;
    m_unsentNote = plan.m_unsentBytes > 0 ? UpdatePlan::unsentNote(plan.m_unsentBytes, plan.m_totalBytes) : QString();
}

// The transfer's time counts from here, before its first byte goes out.
void CliUpdateHost::startTransfer()
{
    m_clock.start();
    m_meter.start(0);
    if (!m_unsentNote.isEmpty())
        std::fprintf(m_out, "%s\n", qPrintable(m_unsentNote));
}

void CliUpdateHost::drawBar()
{
    // Whole cells rounded down: 99 percent of 30 cells gives 29 '#' and one space.
    const int filled = m_meter.percent() * kBarWidth / 100;
    // Padded, as a shorter line must cover what a longer one left.
    const QString line = QStringLiteral("[%1%2] %3")
                             .arg(QString(filled, QLatin1Char('#')), QString(kBarWidth - filled, QLatin1Char(' ')),
                                  m_meter.progressText())
                             .leftJustified(kLineWidth);
    // The carriage return redraws the same line; the flush shows it at once.
    std::fprintf(m_out, "\r%s", qPrintable(line));
    std::fflush(m_out);
    m_barShown = true;
}

void CliUpdateHost::finishProgress()
{
    if (m_barShown)
        std::fprintf(m_out, "\n");
    m_barShown = false;
}

void CliUpdateHost::printSummary()
{
    if (!m_meter.hasStarted())
        return;
    std::fprintf(m_out, "%s\n", qPrintable(m_meter.summaryText()));
    if (!m_unsentNote.isEmpty())
        std::fprintf(m_out, "%s\n", qPrintable(m_unsentNote));
}
