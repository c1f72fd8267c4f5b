#include "core/update/HexRecordFile.h"

#include "core/update/HexDigitValue.h"
#include "core/update/UpdateTextReader.h"

namespace {
// The column of the first character of the line's pairs that is no digit, or 0.
int badDigitColumn(const QByteArray &line)
{
    const int lastDecoded = 2 * ((line.size() - 1) / 2);
    for (int i = 1; i <= lastDecoded; ++i) {
        if (!IsHexDigit(line[i]))
            return i + 1;
    }
    return 0;
}
}

qint64 HexRecordFile::RecordLength(qint64 lineLength)
{
    return (lineLength + 1) / 2;
}

QByteArray HexRecordFile::DecodeLine(const QByteArray &line)
{
    QByteArray record;
    record.reserve(int(RecordLength(line.size())));
    if (!line.isEmpty())
        record.append(':');
    for (int i = 1; i < line.size() - 1; i += 2)
        record.append(char(HexDigitValue(line[i]) * 16 + HexDigitValue(line[i + 1])));
    return record;
}

HexRecordFile::Count HexRecordFile::CountFile(QIODevice &file)
{
    Count count;
    UpdateTextReader reader(file);
    QByteArray line;
    while (reader.ReadLine(line)) {
        ++count.m_lines;
        const qint64 length = RecordLength(line.size());
        count.m_total += length;
        if (IsSkipped(line))
            ++count.m_blankLines;
        if (length > count.m_longestRecord) {
            count.m_longestRecord = length;
            count.m_longestRecordLine = reader.LineNumber();
        }
        const int column = count.m_badDigit.isValid() ? 0 : badDigitColumn(line);
        if (column > 0)
            count.m_badDigit = {reader.LineNumber(), column, line[column - 1]};
    }
    return count;
}
