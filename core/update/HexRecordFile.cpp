/*
 * Makes one pass over a hex record file through UpdateTextReader. Each line is counted and its
 * record bytes added up, blank lines are skipped, and every other line is checked with
 * HexRecordCheck and decoded into a record. The pass stops at the first line that fails a check,
 * noting its line number, or wherever the reader stops, keeping the reader's failure.
 */
#include "core/update/HexRecordFile.h"

#include "core/update/HexDigitValue.h"
#include "core/update/UpdateTextReader.h"

#include <QIODevice>

qint64 HexRecordFile::recordLength(qint64 lineLength)
{
    // Rounds up, with the ':' counted as one byte. For example, an 11-character line, ':' and 10
    // digits, gives 6 bytes, and an empty line gives 0.
    return (lineLength + 1) / 2;
}

QByteArray HexRecordFile::decodeLine(const QByteArray &line)
{
    QByteArray record;
    record.reserve(int(recordLength(line.size())));
    if (!line.isEmpty())
        record.append(':');
    // Stopping before the last index drops a lone last digit. For example, ":0A1" gives ':' and
    // the byte 0x0A. Only hexDigitValue decodes here.
    for (int i = 1; i < line.size() - 1; i += 2)
        record.append(char(hexDigitValue(line[i]) * 16 + hexDigitValue(line[i + 1])));
    return record;
}

HexRecordFile::Count HexRecordFile::countFile(QIODevice &file)
{
    Count count;
    UpdateTextReader reader(file, kMaxFileBytes);
    // Records are never longer than half their lines and line ends.
    count.m_records.reserve(qMin(file.bytesAvailable(), kMaxFileBytes) / 2 + 1);
    QByteArray line;
    while (reader.readLine(line)) {
        ++count.m_lines;
        const qint64 length = recordLength(line.size());
        // A blank line adds 0 here, since recordLength(0) is 0.
        count.m_total += length;
        if (isSkipped(line)) {
            ++count.m_blankLines;
            continue;
        }
        count.m_problem = HexRecordCheck::checkLine(line);
        if (count.m_problem.isProblem()) {
            count.m_problem.m_line = reader.lineNumber();
            break;
        }
        count.m_records.append(decodeLine(line));
        if (length > count.m_longestRecord) {
            count.m_longestRecord = length;
            count.m_longestRecordLine = reader.lineNumber();
        }
    }
    count.m_readFailure = reader.failure();
    return count;
}
