// Hex record files from anywhere: the counting pass must agree with the
// records the transfer decodes line by line, and the check must hold up.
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
    const HexRecordFile::Count count = HexRecordFile::CountFile(file);
    UpdateFileCheck::HexRecords(QStringLiteral("fw.lmt"), count, UpdateFileCheck::kEchoedRecordLimit);

    file.seek(0);
    UpdateTextReader reader(file);
    QByteArray line;
    qint64 total = 0;
    int lines = 0;
    while (reader.ReadLine(line)) {
        const QByteArray record = HexRecordFile::DecodeLine(line);
        if (record.size() != HexRecordFile::RecordLength(line.size()) || (!record.isEmpty() && record[0] != ':'))
            std::abort();
        total += record.size();
        ++lines;
    }
    if (total != count.m_total || lines != count.m_lines)
        std::abort();
    return 0;
}
