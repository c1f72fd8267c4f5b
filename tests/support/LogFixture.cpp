/*
 * Builds a log file image in memory: 4096 zero bytes whose header bytes 1 and 2 take the
 * constructor's two codes, and whose channel blocks fill() writes from a function of the sample
 * index. Calls chain, and writeTo saves the image and aborts the test program if it cannot.
 */
#include "support/LogFixture.h"

#include <QFile>

namespace {
constexpr int kFileSize = 4096;
constexpr int kSamples = 512;

struct Block
{
    int offset;
    int bytesPerSample;
};

Block blockOf(LogFixture::Channel channel)
{
    switch (channel) {
    case LogFixture::Throttle:
        return {512, 1};
    case LogFixture::EscTemperature:
        return {1024, 1};
    case LogFixture::MotorTemperature:
        return {1536, 1};
    case LogFixture::Voltage:
        return {2048, 2};
    case LogFixture::Speed:
        return {3072, 2};
    }
    return {0, 0};
}
}

LogFixture::LogFixture(quint8 intervalCode, quint8 displayCode)
    : m_bytes(kFileSize, '\0')
{
    m_bytes[1] = char(intervalCode);
    m_bytes[2] = char(displayCode);
}

LogFixture &LogFixture::fill(Channel channel, const std::function<int(int)> &sample)
{
    const Block block = blockOf(channel);
    for (int k = 0; k < kSamples; ++k) {
        const int value = sample(k);
        // For example, Voltage sample 3 takes bytes 2054 and 2055, and Speed's last sample, 511,
        // ends at byte 4095.
        const int at = block.offset + block.bytesPerSample * k;
        if (block.bytesPerSample == 2) {
            // char() keeps the low 8 bits, so 0x1234 gives 0x12 then 0x34.
            m_bytes[at] = char(value >> 8);
            m_bytes[at + 1] = char(value);
        } else {
            m_bytes[at] = char(value);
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
