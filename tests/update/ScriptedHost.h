#pragma once

#include "core/update/UpdateHost.h"

#include <QStringList>

#include <functional>

class Clock;

// Answers an update procedure the way a test's script says, and keeps what the
// procedure showed. Messages, questions and dialogs also go to a shared event
// list, so a test can check their order against the monitor's stop and restart.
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

    ScriptedHost(const Clock &clock, QStringList &events);

    QString ChooseFile(const QString &filter, const QString &pattern) override;
    bool AskOkCancel(const QString &text, Icon icon) override;
    void ShowMessage(const QString &text, Icon icon) override;
    void SetStatusText(const QString &text) override;
    void SetSentBytesText(const QString &text) override;

    QStringList statusTexts() const;

    // The script.
    QString m_fileToChoose;
    bool m_confirm = true;
    // Runs while "Run Update!" is on screen, before the answer.
    std::function<void()> m_whileConfirming;

    // What the procedure did.
    QStringList m_dialogs;  // "filter" + " / " + "pattern"
    QList<Shown> m_questions;
    QList<Shown> m_messages;
    QList<Status> m_statuses;
    QStringList m_sentBytes;

private:
    const Clock &m_clock;
    QStringList &m_events;
};
