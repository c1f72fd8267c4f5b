#pragma once

#include <QByteArray>

class QIODevice;

// A program-card file: raw records, each a 2-byte little-endian data length and
// that many data bytes, sent to the card whole. The records end at the first
// one the file does not hold in full; that tail is never sent.
class ProgramCardFile
{
public:
    // The card reads a record into a 65,536-byte buffer and takes at most
    // 65,535 bytes of it, length field included.
    static constexpr int kMaxRecord = 65535;

    // What a pass over the whole file learns.
    struct Scan {
        int m_records = 0;
        qint64 m_bytes = 0;     // all complete records, length fields included
        int m_oversize = 0;     // number (from 1) of the first record over kMaxRecord, or 0
        qint64 m_oversizeOffset = 0;
        int m_oversizeLength = 0;  // its data length
    };

    explicit ProgramCardFile(QIODevice &file);

    // The next whole record, length field included. False when the records end.
    bool nextRecord(QByteArray &record);

    static Scan scanFile(QIODevice &file);

private:
    QIODevice &m_file;
};
