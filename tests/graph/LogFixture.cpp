/*
 * Builds a data log in memory for the graph tests: 4096 zero bytes, with the record interval code
 * at byte 1 and the display time code at byte 2. Each channel's samples are placed at the block
 * offset that LogChannel's table gives. Calls chain, so a fixture is filled, optionally cut short,
 * then written or read back.
 */
#include "tests/graph/LogFixture.h"

#include "graph/LogChannel.h"

#include <QFile>

LogFixture::LogFixture(quint8 intervalCode, quint8 displayCode)
    : m_bytes(4096, '\0')
{
    m_bytes[1] = char(intervalCode);
    m_bytes[2] = char(displayCode);
}

LogFixture &LogFixture::fill(int row, const std::function<int(int)> &sample)
{
    const LogChannel &channel = LogChannel::row(row);
    for (int k = 0; k < LogChannel::kSamples; ++k) {
        const int value = sample(k);
        if (channel.kind == LogChannel::Byte) {
            m_bytes[int(channel.blockOffset) + k] = char(value);
        } else {
            // Word channels are stored high byte first, so 0x02E4 puts 0x02 at 2k and 0xE4 at 2k +
            // 1.
            m_bytes[int(channel.blockOffset) + 2 * k] = char(value >> 8);
            m_bytes[int(channel.blockOffset) + 2 * k + 1] = char(value);
        }
    }
    return *this;
}

LogFixture &LogFixture::truncate(int size)
{
    m_bytes.truncate(size);
    return *this;
}

QString LogFixture::writeTo(const QString &dir, const QString &name) const
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size())
        qFatal("cannot write the log fixture %s", qPrintable(path));
    return path;
}
