#pragma once

#include "core/update/MonitorControl.h"
#include "core/update/UpdateHost.h"
#include "core/update/UpdateTexts.h"

// Answers an update's questions from lumetra-cli's arguments and the terminal.
// There is no monitor to stop: the terminal's update is the port's only user.
class CliUpdateHost : public UpdateHost, public MonitorControl
{
public:
    CliUpdateHost(const QString &file, bool assumeYes, const UpdateTexts &texts);

    QString chooseFile(const QString &filter, const QString &pattern) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    void showMessage(const QString &text, Icon icon) override;
    void showStatus(const UpdateStatus &status) override;
    void stopMonitor() override;
    void restartMonitor() override;
    void markUpdateDone() override;

    bool wasCancelled() const { return m_cancelled; }
    bool succeeded() const { return m_succeeded; }
    // Ends a progress bar's line, so what follows starts on a line of its own.
    void finishProgress();

private:
    QString m_file;
    bool m_assumeYes;
    UpdateTexts m_texts;
    bool m_onTerminal;
    bool m_cancelled = false;
    bool m_succeeded = false;
    bool m_barShown = false;
    QString m_lastStatus;
};
