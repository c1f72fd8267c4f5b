#include "ScriptedHost.h"

#include "core/serial/Clock.h"

ScriptedHost::ScriptedHost(const Clock &clock, QStringList &events)
    : m_clock(clock)
    , m_events(events)
{
}

QString ScriptedHost::ChooseFile(const QString &filter, const QString &pattern)
{
    m_dialogs << filter + QStringLiteral(" / ") + pattern;
    m_events << QStringLiteral("dialog");
    return m_fileToChoose;
}

bool ScriptedHost::AskOkCancel(const QString &text, Icon icon)
{
    m_questions.append({text, icon});
    m_events << QStringLiteral("ask: ") + text;
    if (m_whileConfirming)
        m_whileConfirming();
    return m_confirm;
}

void ScriptedHost::ShowMessage(const QString &text, Icon icon)
{
    m_messages.append({text, icon});
    m_events << QStringLiteral("message: ") + text;
}

void ScriptedHost::SetStatusText(const QString &text)
{
    m_statuses.append({text, m_clock.nowMs()});
}

void ScriptedHost::SetSentBytesText(const QString &text)
{
    m_sentBytes << text;
}

QStringList ScriptedHost::statusTexts() const
{
    QStringList texts;
    for (const Status &status : m_statuses)
        texts << status.m_text;
    return texts;
}
