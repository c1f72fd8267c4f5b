#include "core/update/PreparedTransfer.h"

#include <QFileInfo>

PreparedTransfer PreparedTransfer::notChosen()
{
    return {};
}

namespace {
PreparedTransfer ofFile(PreparedTransfer::State state, const QString &path)
{
    PreparedTransfer transfer;
    transfer.m_state = state;
    transfer.m_fileName = QFileInfo(path).fileName();
    return transfer;
}
}

PreparedTransfer PreparedTransfer::refused(const QString &path, const QString &reason, UpdateHost::Icon icon)
{
    PreparedTransfer transfer = ofFile(State::Refused, path);
    transfer.m_refusal = reason;
    transfer.m_refusalIcon = icon;
    return transfer;
}

PreparedTransfer PreparedTransfer::ready(const QString &path, const TransferUnits &units, qint64 total)
{
    PreparedTransfer transfer = ofFile(State::Ready, path);
    transfer.m_units = units;
    transfer.m_total = total;
    return transfer;
}
