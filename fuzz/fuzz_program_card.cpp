// Program-card files from anywhere: the pass that checks a file and the reader
// that sends it must see the same records, and every record must be whole.
#include "core/update/ProgramCardFile.h"
#include "core/update/UpdateFileCheck.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer file;
    file.setData(reinterpret_cast<const char *>(data), int(size));
    file.open(QIODevice::ReadOnly);
    const ProgramCardFile::Scan scan = ProgramCardFile::scanFile(file);
    UpdateFileCheck::programCard(QStringLiteral("fw.upd"), scan);

    file.seek(0);
    ProgramCardFile reader(file);
    QByteArray record;
    int records = 0;
    qint64 bytes = 0;
    while (reader.nextRecord(record)) {
        const int length = quint8(record[0]) + 256 * quint8(record[1]);
        if (record.size() != length + 2)
            std::abort();
        ++records;
        bytes += record.size();
    }
    if (records != scan.m_records || bytes != scan.m_bytes || bytes > qint64(size))
        std::abort();
    return 0;
}
