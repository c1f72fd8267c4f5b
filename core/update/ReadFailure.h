#pragma once

#include <QString>

class QIODevice;

// A file whose reading failed part-way. What came before the failure is only
// part of the file, and is never sent as if it were the whole.
struct ReadFailure {
    bool m_failed = false;
    // Bytes read before the read that failed.
    qint64 m_afterBytes = 0;
    // The system's words for it.
    QString m_reason;

    // Whether the device's last read failed: a read that gave -1, or a file
    // that recorded an error while it still gave the bytes it had read.
    // clearBeforeRead forgets an earlier error first.
    static void clearBeforeRead(QIODevice &device);
    static bool lastReadFailed(const QIODevice &device, qint64 got);
    static ReadFailure of(const QIODevice &device, qint64 afterBytes);
};
