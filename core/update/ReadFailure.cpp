/*
 * Tells whether a read failed on any QIODevice by a result of -1. A QFileDevice is also judged by
 * the error it records, since it may hand back the bytes it read while still recording an error.
 */
#include "core/update/ReadFailure.h"

#include <QFileDevice>

void ReadFailure::clearBeforeRead(QIODevice &device)
{
    // Only file devices keep an error to clear; other devices pass through unchanged.
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        file->unsetError();
}

bool ReadFailure::lastReadFailed(const QIODevice &device, qint64 got)
{
    if (got < 0)
        return true;
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    return file && file->error() != QFileDevice::NoError;
}

ReadFailure ReadFailure::of(const QIODevice &device, qint64 afterBytes)
{
    return {true, afterBytes, device.errorString()};
}
