// Hex record files from anywhere: the counting pass must agree with the
// records decoded line by line, and the check must hold up.
#include "core/update/HexRecordFile.h"
#include "core/update/UpdateFileCheck.h"
#include "core/update/UpdateTextReader.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer file;
    file.setData(reinterpret_cast<const char *>(data), int(size));
    file.open(QIODevice::ReadOnly);
    const HexRecordFile::Count count = HexRecordFile::countFile(file);
    UpdateFileCheck::hexRecords(QStringLiteral("fw.lmt"), count, UpdateFileCheck::kEchoedRecordLimit);

    file.seek(0);
    UpdateTextReader reader(file, qint64(size));
    QByteArray line;
    qint64 total = 0;
    int lines = 0;
    TransferUnits records;
    // The pass stops at the first line that is no record, which it counts
    // but does not keep.
    while (lines < count.lines && reader.readLine(line)) {
        const QByteArray record = HexRecordFile::decodeLine(line);
        if (record.size() != HexRecordFile::recordLength(line.size()) || (!record.isEmpty() && record[0] != ':'))
            std::abort();
        ++lines;
        if (!HexRecordFile::isSkipped(line) && lines != count.problem.line)
            records.append(record);
        total += record.size();
    }
    if (!count.problem.isProblem() && reader.readLine(line))
        std::abort();
    if (total != count.total || lines != count.lines || records.count() != count.records.count())
        std::abort();
    auto counted = count.records.begin();
    for (const QByteArray &record : records) {
        if (record != *counted)
            std::abort();
        ++counted;
    }
    return 0;
}
