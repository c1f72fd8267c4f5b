#pragma once

#include <QByteArray>
#include <QVector>

#include <iterator>

// The blocks or records of a transfer in the order they go out, laid end to
// end in one buffer, so that a file of many small records costs little more
// memory than its own bytes. Units that begin with their own 2-byte length
// field (the program card's records, a hex image's blocks) need nothing
// besides; other units (the records of hex record files) are listed one by
// one, and the list keeps where each ends.
class TransferUnits
{
public:
    enum class Framing {
        Listed,
        LengthLittleEndian,  // low byte first
        LengthBigEndian,     // high byte first
    };

    // A list to append units to.
    TransferUnits() = default;
    // The whole units with their own length fields at the start of bytes;
    // what follows the last whole one is dropped.
    static TransferUnits framed(QByteArray bytes, Framing framing);

    void append(const QByteArray &unit);

    qint64 count() const { return m_count; }
    // The units' bytes together.
    qint64 bytes() const { return m_bytes.size(); }
    // Room for this many bytes of units, when a bound is known beforehand.
    void reserve(qint64 bytes) { m_bytes.reserve(bytes); }

    // Hands out each unit as a QByteArray over this buffer, without a copy:
    // it is valid while the units are.
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = QByteArray;
        using difference_type = qint64;
        using pointer = const QByteArray *;
        using reference = QByteArray;

        QByteArray operator*() const;
        Iterator &operator++();
        bool operator!=(const Iterator &other) const { return m_index != other.m_index; }
        bool operator==(const Iterator &other) const { return m_index == other.m_index; }

    private:
        friend class TransferUnits;
        Iterator(const TransferUnits &units, qint64 index)
            : m_units(&units)
            , m_index(index)
        {
        }
        qint64 length() const;

        const TransferUnits *m_units;
        qint64 m_index;
        qint64 m_offset = 0;
    };

    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, m_count); }

private:
    static constexpr int kLengthField = 2;

    Framing m_framing = Framing::Listed;
    QByteArray m_bytes;
    // Where each listed unit ends in m_bytes. Listed units come from files
    // whose bound keeps them far below 4 GiB.
    QVector<quint32> m_ends;
    qint64 m_count = 0;
};
