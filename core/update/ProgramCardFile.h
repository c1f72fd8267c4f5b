#pragma once

#include "core/update/ReadFailure.h"
#include "core/update/TransferUnits.h"

#include <QByteArray>

// A program-card file: raw records, each a 2-byte little-endian data length and
// that many data bytes, sent to the card whole. The records end at the first
// one the file does not hold in full; that tail is never sent.
class QIODevice;

class ProgramCardFile
{
public:
    // The card reads a record into a 65,536-byte buffer and takes at most
    // 65,535 bytes of it, length field included.
    static constexpr int kMaxRecord = 65535;
    // The card's progress counts the file's length in 32 bits.
    static constexpr qint64 kMaxFileBytes = 0xFFFFFFFFLL;

    // What a pass over the whole file learns.
    struct Scan {
        qint64 m_records = 0;
        qint64 m_bytes = 0;      // all complete records, length fields included
        qint64 m_oversize = 0;   // number (from 1) of the first record over kMaxRecord, or 0
        qint64 m_oversizeOffset = 0;
        int m_oversizeLength = 0;  // its data length
        // The data length the record after the last whole one declares, or
        // -1 where fewer than 2 bytes are left for its length field.
        int m_cutLength = -1;
    };

    // The file's content, no more than the length it had when it was opened.
    // A read that fails, even past that length, fails the whole.
    static QByteArray read(QIODevice &file, ReadFailure &failure);
    static Scan scan(const QByteArray &content);
    // The whole records of the file's content, in order.
    static TransferUnits records(QByteArray content);
};
