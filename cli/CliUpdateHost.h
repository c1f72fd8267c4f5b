#pragma once

#include "core/update/UpdateHost.h"
#include "core/update/UpdatePlan.h"
#include "core/update/UpdateTexts.h"
#include "core/update/TransferMeter.h"

#include <QElapsedTimer>

#include <cstdio>

// Answers an update's questions from lumetra-cli's arguments and the terminal.
class CliUpdateHost : public UpdateHost
{
public:
    // Questions, progress and messages go to out: a bar where it is a
    // terminal, lines otherwise.
    CliUpdateHost(const QString &file, bool assumeYes, const UpdateTexts &texts, std::FILE *out = stderr);

    QString chooseFile(const QString &filter, const QString &pattern) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    void showMessage(const QString &text, Icon icon) override;
    // The device's text, then where the transfer stopped and what to do next.
    void showFailure(const UpdateFailure &failure) override;
    void showStatus(const UpdateStatus &status) override;

    // What goes out of the file once the update succeeds, what of it is not
    // sent (said before the transfer starts and in the summary), and what its
    // units are called.
    void describeTransfer(const UpdatePlan &plan);

    bool wasCancelled() const { return m_cancelled; }
    // Ends a progress bar's line, so what follows starts on a line of its own.
    void finishProgress();
    // "Sent 100024 bytes in 33.7 s, 2.97 kB/s", once the file went out.
    void printSummary();

    // The longest answer to "Run Update!" that is read; the rest of the line is left.
    static constexpr int kAnswerLimit = 64;

private:
    void startTransfer();
    void showTransfer(const UpdateStatus &status);
    void drawBar();

    QString m_file;
    bool m_assumeYes;
    std::FILE *m_out;
    UpdateTexts m_texts;
    bool m_onTerminal;
    bool m_cancelled = false;
    bool m_barShown = false;
    QString m_lastStatus;
    QString m_unsentNote;
    qint64 m_unitBytes = 0;
    QElapsedTimer m_clock;
    TransferMeter m_meter;
    // The last tenth of the transfer written as a line where there is no terminal.
    int m_tenthShown = -1;
};
