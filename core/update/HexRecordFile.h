#pragma once

#include "core/update/HexRecordCheck.h"
#include "core/update/ReadFailure.h"
#include "core/update/TransferUnits.h"

#include <QByteArray>

class QIODevice;

// A hex record file: text lines in the form of Intel HEX records. Each line goes
// on the wire as one record, ':' and the bytes its digit pairs spell, and each
// line that is not blank is checked to be a whole record before any is sent.
class HexRecordFile
{
public:
    // No device sets a bound of its own. The devices' tools count the records'
    // bytes and take percentages of them in signed 32 bits, which holds
    // records of at most 21,474,836 bytes; a file of 32 MiB gives at most
    // 16 MiB of records, and far more than any device's memory holds.
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

    // What one pass over a file learns: its records and what the checks need.
    struct Count {
        // The records of the lines that are not blank, in file order.
        TransferUnits m_records;
        qint64 m_total = 0;  // bytes of all records together
        int m_lines = 0;
        int m_blankLines = 0;
        qint64 m_longestRecord = 0;
        int m_longestRecordLine = 0;
        // The first line that is no Intel HEX record; the pass stops there.
        HexRecordCheck::Problem m_problem;
        // The file could not be read to its end; the pass stops there.
        ReadFailure m_readFailure;
    };

    // A line of n characters gives (n + 1) / 2 bytes, whatever they are.
    static qint64 recordLength(qint64 lineLength);
    // A blank line is no record: nothing is sent for it and no answer awaited,
    // since none could come for nothing.
    static bool isSkipped(const QByteArray &line) { return line.isEmpty(); }
    // The record of one line: ':' first, whatever the line starts with, then the
    // pairs from the line's second character on; a last unpaired one is dropped.
    static QByteArray decodeLine(const QByteArray &line);
    // Reads at most kMaxFileBytes of the file.
    static Count countFile(QIODevice &file);
};
