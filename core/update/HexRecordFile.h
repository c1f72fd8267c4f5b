#pragma once

#include "core/update/TextPlace.h"

#include <QByteArray>
#include <QList>

class QIODevice;

// A hex record file: text lines in the form of Intel HEX records. Each line goes
// on the wire as one record, ':' and the bytes its digit pairs spell; the record
// fields themselves are the device's business.
class HexRecordFile
{
public:
    // What one pass over a file learns: its records and what the checks need.
    struct Count {
        // The records of the lines that are not blank, in file order.
        QList<QByteArray> m_records;
        qint64 m_total = 0;  // bytes of all records together
        int m_lines = 0;
        int m_blankLines = 0;
        qint64 m_longestRecord = 0;
        int m_longestRecordLine = 0;
        // The first character outside the digits that goes into a byte.
        TextPlace m_badDigit;
    };

    // A line of n characters gives (n + 1) / 2 bytes, whatever they are.
    static qint64 recordLength(qint64 lineLength);
    // A blank line is no record: nothing is sent for it and no answer awaited,
    // since none could come for nothing.
    static bool isSkipped(const QByteArray &line) { return line.isEmpty(); }
    // The record of one line: ':' first, whatever the line starts with, then the
    // pairs from the line's second character on; a last unpaired one is dropped.
    static QByteArray decodeLine(const QByteArray &line);
    static Count countFile(QIODevice &file);
};
