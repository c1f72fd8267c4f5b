// Program-card files from anywhere: the pass that checks a file and the units
// that are sent must see the same records, and every record must be whole.
#include "core/update/ProgramCardFile.h"
#include "core/update/UpdateFileCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProgramCardFile::Scan scan = ProgramCardFile::scan(content);
    const QString refusal = UpdateFileCheck::programCard(QStringLiteral("fw.upd"), scan, qint64(size));
    if (refusal.isEmpty() != (scan.records > 0 && scan.oversize == 0))
        std::abort();

    const TransferUnits units = ProgramCardFile::records(content);
    qint64 records = 0;
    qint64 bytes = 0;
    for (const QByteArray &record : units) {
        const int length = quint8(record[0]) + 256 * quint8(record[1]);
        if (record.size() != length + 2 || record != content.mid(bytes, record.size()))
            std::abort();
        ++records;
        bytes += record.size();
    }
    if (records != scan.records || records != units.count() || bytes != scan.bytes || bytes != units.bytes()
        || bytes > qint64(size))
        std::abort();
    return 0;
}
