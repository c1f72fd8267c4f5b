#include "sim/BinaryHexRecord.h"

namespace {
// The mark, count, two address bytes and the type come before the data, the
// checksum after it.
constexpr int kOverhead = 6;
}

bool BinaryHexRecord::isWhole(const QByteArray &record)
{
    return record.size() >= 2 && record.size() >= quint8(record[1]) + kOverhead;
}

bool BinaryHexRecord::checksumHolds(const QByteArray &record)
{
    quint8 sum = 0;
    for (int i = 1; i < record.size(); ++i)
        sum = quint8(sum + quint8(record[i]));
    return sum == 0;
}
