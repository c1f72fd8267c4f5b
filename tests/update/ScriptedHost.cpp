/*
 * Scripted host for update procedures: each callback records what it was given, answers from the
 * script fields and may run a test's hook, so a test can act in the middle of a procedure. Status
 * lines are worded with m_texts and stamped with the clock's time, which lets tests check the
 * intervals between them.
 */
#include "ScriptedHost.h"

#include "core/serial/Clock.h"
#include "core/update/UpdateStatusText.h"

UpdateTexts ScriptedHost::english()
{
    // The three texts in the order UpdateTexts takes them; tests compare the worded status lines
    // against these exactly.
    return {QStringLiteral("Finished"), QStringLiteral("Successfull"), QStringLiteral("Transferring...")};
}

UpdateTexts ScriptedHost::japanese()
{
    return {QStringLiteral("終了"), QStringLiteral("アップデート成功"), QStringLiteral("アップデート中...")};
}

ScriptedHost::ScriptedHost(const Clock &clock, QStringList &events)
    : m_clock(clock)
    , m_events(events)
{
}

QString ScriptedHost::chooseFile(const QString &filter, const QString &pattern)
{
    m_dialogs << filter + QStringLiteral(" / ") + pattern;
    m_events << QStringLiteral("dialog");
    return m_fileToChoose;
}

bool ScriptedHost::askOkCancel(const QString &text, Icon icon)
{
    m_questions.append({text, icon});
    m_events << QStringLiteral("ask: ") + text;
    // The hook runs before the answer is returned, so a test can change or remove the file while
    // the question is open.
    if (m_whileConfirming)
        m_whileConfirming();
    return m_confirm;
}

void ScriptedHost::showMessage(const QString &text, Icon icon)
{
    m_messages.append({text, icon});
    m_events << QStringLiteral("message: ") + text;
}

void ScriptedHost::showFailure(const UpdateFailure &failure)
{
    m_failures.append(failure);
    // After the whole failure is kept, the base class's handling still runs.
    UpdateHost::showFailure(failure);
}

void ScriptedHost::showStatus(const UpdateStatus &status)
{
    const QString sent = UpdateStatusText::sentBytes(status);
    // A null text means the status carries no byte count, so only real counts are kept.
    if (!sent.isNull())
        m_sentBytes << sent;
    m_statuses.append({UpdateStatusText::statusLine(status, m_texts), m_clock.nowMs()});
    if (m_afterStatus)
        m_afterStatus(m_statuses.last().m_text);
}

QStringList ScriptedHost::statusTexts() const
{
    QStringList texts;
    for (const Status &status : m_statuses)
        texts << status.m_text;
    return texts;
}
