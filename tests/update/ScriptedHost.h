#pragma once

#include "core/update/UpdateHost.h"
#include "core/update/UpdateTexts.h"

#include <QStringList>

#include <functional>

class Clock;

// Answers an update procedure the way a test's script says, and keeps what the
// procedure showed, its status worded as the window words it. Messages,
// questions and dialogs also go to a shared event list, so a test can check
// their order against the monitor's stop and restart.
class ScriptedHost : public UpdateHost
{
public:
    struct Shown {
        QString m_text;
        Icon m_icon = Icon::None;
    };
    struct Status {
        QString m_text;
        quint64 m_atMs = 0;
    };

    static UpdateTexts english();
    static UpdateTexts japanese();

    ScriptedHost(const Clock &clock, QStringList &events);

    QString chooseFile(const QString &filter, const QString &pattern) override;
    bool askOkCancel(const QString &text, Icon icon) override;
    void showMessage(const QString &text, Icon icon) override;
    // Kept whole, and shown as the step's text alone.
    void showFailure(const UpdateFailure &failure) override;
    void showStatus(const UpdateStatus &status) override;

    QStringList statusTexts() const;

    // The script.
    QString m_fileToChoose;
    bool m_confirm = true;
    // Runs while "Run Update!" is on screen, before the answer.
    std::function<void()> m_whileConfirming;
    // Runs after each status is shown, with its text.
    std::function<void(const QString &)> m_afterStatus;
    // The window's language texts the status is worded in.
    UpdateTexts m_texts = english();

    // What the procedure did.
    QStringList m_dialogs;  // "filter" + " / " + "pattern"
    QList<Shown> m_questions;
    QList<Shown> m_messages;
    QList<UpdateFailure> m_failures;
    QList<Status> m_statuses;
    QStringList m_sentBytes;

private:
    const Clock &m_clock;
    QStringList &m_events;
};
