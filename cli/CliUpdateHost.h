#pragma once

#include "core/update/MonitorControl.h"
#include "core/update/UpdateHost.h"

// Answers an update's questions from lumetra-cli's arguments and the terminal.
// There is no monitor to stop: the terminal's update is the port's only user.
class CliUpdateHost : public UpdateHost, public MonitorControl
{
public:
    CliUpdateHost(const QString &file, bool assumeYes);

    QString ChooseFile(const QString &filter, const QString &pattern) override;
    bool AskOkCancel(const QString &text, Icon icon) override;
    void ShowMessage(const QString &text, Icon icon) override;
    void SetStatusText(const QString &text) override;
    void SetSentBytesText(const QString &text) override;
    void StopMonitor() override;
    void RestartMonitor() override;

    bool wasCancelled() const { return m_cancelled; }
    // Ends a progress bar's line, so what follows starts on a line of its own.
    void finishProgress();

private:
    QString m_file;
    bool m_assumeYes;
    bool m_onTerminal;
    bool m_cancelled = false;
    bool m_barShown = false;
    QString m_lastStatus;
};
