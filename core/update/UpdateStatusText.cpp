/*
 * Turns an UpdateStatus into the status line and the sent-byte text. Fixed wording gives English
 * words for each stage. Window-language wording takes the transferring, finished and success texts
 * from UpdateTexts, and falls back to the fixed words for Starting and Closing. For example, 300
 * of 1200 bytes gives "Transferring 25%".
 */
#include "core/update/UpdateStatusText.h"

namespace {
QString fixedLine(const UpdateStatus &status)
{
    switch (status.stage) {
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
    // Only a stage value outside the enum reaches this line, and it gets an empty string.
    return {};
}

QString windowLanguageLine(const UpdateStatus &status, const UpdateTexts &texts)
{
    switch (status.stage) {
    case UpdateStatus::Stage::Transferring:
        return texts.textTransferring + QStringLiteral("%1%").arg(status.percent());
    case UpdateStatus::Stage::Finished:
        return texts.textFinished;
    case UpdateStatus::Stage::Succeeded:
        return texts.textSuccess;
    case UpdateStatus::Stage::Starting:
    case UpdateStatus::Stage::Closing:
        break;
    }
    // Starting and Closing have no window-language text, so they show " " and "CLOSE".
    return fixedLine(status);
}
}

QString UpdateStatusText::statusLine(const UpdateStatus &status, const UpdateTexts &texts)
{
    return status.wording == UpdateStatus::Wording::WindowLanguage ? windowLanguageLine(status, texts)
                                                                      : fixedLine(status);
}

QString UpdateStatusText::sentBytes(const UpdateStatus &status)
{
    // Only the program card's wording carries a byte count, and only while transferring. Every
    // other case returns a null string.
    if (status.wording != UpdateStatus::Wording::WindowLanguage || status.stage != UpdateStatus::Stage::Transferring)
        return {};
    return QString::number(status.sent);
}
