/*
 * Keeps all units end to end in one buffer. Framed units are found by reading each unit's own
 * length field, and listed units by the end offsets in m_ends. The iterator moves its offset
 * forward by each unit's length, so units can be visited only in order from begin.
 */
#include "core/update/TransferUnits.h"

namespace {
qint64 framedLength(const char *unit, TransferUnits::Framing framing)
{
    const quint8 first = quint8(unit[0]);
    const quint8 second = quint8(unit[1]);
    // The length covers the payload plus the 2-byte field. For example, big-endian 0x01 0x00 gives
    // 256 + 2 = 258 bytes.
    const int payload = framing == TransferUnits::Framing::LengthLittleEndian ? first + 256 * second
                                                                               : 256 * first + second;
    return payload + 2;
}
}

TransferUnits TransferUnits::framed(QByteArray bytes, Framing framing)
{
    TransferUnits units;
    units.m_framing = framing;
    qint64 end = 0;
    while (end + kLengthField <= bytes.size()) {
        const qint64 length = framedLength(bytes.constData() + end, framing);
        // A last unit the buffer does not hold in full ends the walk, and the truncate drops it
        // together with anything after it.
        if (end + length > bytes.size())
            break;
        end += length;
        ++units.m_count;
    }
    bytes.truncate(end);
    units.m_bytes = std::move(bytes);
    return units;
}

void TransferUnits::append(const QByteArray &unit)
{
    m_bytes.append(unit);
    m_ends.append(quint32(m_bytes.size()));
    ++m_count;
}

qint64 TransferUnits::Iterator::length() const
{
    if (m_units->m_framing != Framing::Listed)
        return framedLength(m_units->m_bytes.constData() + m_offset, m_units->m_framing);
    // A listed unit runs from the current offset to its recorded end.
    return qint64(m_units->m_ends[m_index]) - m_offset;
}

QByteArray TransferUnits::Iterator::operator*() const
{
    // fromRawData shares the buffer without copying, so the result dangles once the units are
    // changed or destroyed.
    return QByteArray::fromRawData(m_units->m_bytes.constData() + m_offset, length());
}

TransferUnits::Iterator &TransferUnits::Iterator::operator++()
{
    m_offset += length();
    ++m_index;
    return *this;
}
