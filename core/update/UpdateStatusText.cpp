#include "core/update/UpdateStatusText.h"

namespace {
QString fixedLine(const UpdateStatus &status)
{
    switch (status.m_stage) {
    case UpdateStatus::Stage::Starting:
        return QStringLiteral(" ");
    case UpdateStatus::Stage::Transferring:
        return QStringLiteral("Transferring %1%").arg(status.percent());
    case UpdateStatus::Stage::Finished:
        return QStringLiteral("FINISHED");
    case UpdateStatus::Stage::Closing:
        return QStringLiteral("CLOSE");
    case UpdateStatus::Stage::Succeeded:
        return QStringLiteral("SUCCESSFULL");
    }
    return {};
}

QString windowLanguageLine(const UpdateStatus &status, const UpdateTexts &texts)
{
    switch (status.m_stage) {
    case UpdateStatus::Stage::Transferring:
        return texts.m_textTransferring + QStringLiteral("%1%").arg(status.percent());
    case UpdateStatus::Stage::Finished:
        return texts.m_textFinished;
    case UpdateStatus::Stage::Succeeded:
        return texts.m_textSuccess;
    case UpdateStatus::Stage::Starting:
    case UpdateStatus::Stage::Closing:
        break;
    }
    return fixedLine(status);
}
}

QString UpdateStatusText::statusLine(const UpdateStatus &status, const UpdateTexts &texts)
{
    return status.m_wording == UpdateStatus::Wording::WindowLanguage ? windowLanguageLine(status, texts)
                                                                      : fixedLine(status);
}

QString UpdateStatusText::sentBytes(const UpdateStatus &status)
{
    if (status.m_wording != UpdateStatus::Wording::WindowLanguage || status.m_stage != UpdateStatus::Stage::Transferring)
        return {};
    return QString::number(status.m_sent);
}
