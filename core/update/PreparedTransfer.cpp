/*
 * Builds the three states of a prepared transfer. refused and ready both keep the path's file name
 * and set only their own fields, so skippedLines and unsentBytes stay 0 here.
 */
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
    transfer.state = state;
    // Only the last part of the path is kept: "/tmp/a.hex" gives "a.hex".
    transfer.fileName = QFileInfo(path).fileName();
    return transfer;
}
}

PreparedTransfer PreparedTransfer::refused(const QString &path, const QString &reason, UpdateHost::Icon icon)
{
    PreparedTransfer transfer = ofFile(State::Refused, path);
    transfer.refusal = reason;
    transfer.refusalIcon = icon;
    return transfer;
}

PreparedTransfer PreparedTransfer::ready(const QString &path, const TransferUnits &units, qint64 total)
{
    PreparedTransfer transfer = ofFile(State::Ready, path);
    transfer.units = units;
    transfer.total = total;
    return transfer;
}
