#include "core/graph/LogChannel.h"

#include <array>

const LogChannel &LogChannel::row(int number)
{
    static const std::array<LogChannel, kRowCount> rows{{
        {1, 1048, "Throttle Position", 512, Byte, 12, 4, 4, "throttle", 1.0},
        {2, 1049, "ESC Temperature(\u00B0C)", 1024, Byte, 12, 4, 4, "esc_temp_c", 1.0},
        {3, 1050, "Motor Temperature(\u00B0C)", 1536, Byte, 12, 4, 4, "motor_temp_c", 1.0},
        {4, 1051, "Battery Voltage(V)", 2048, Voltage, 3, 10, 1, "voltage_v", 0.01},
        {5, 1052, "Motor RPM(K)", 3072, Speed, 3, 10, 1, "rpm", 10.0},
    }};
    return rows[qBound(1, number, kRowCount) - 1];
}

QVector<int> LogChannel::decode(const QByteArray &block) const
{
    const auto *bytes = reinterpret_cast<const quint8 *>(block.constData());
    QVector<int> samples;
    if (kind == Byte) {
        const int count = qMin<int>(block.size(), kSamples);
        samples.reserve(count);
        for (int i = 0; i < count; ++i)
            samples.append(bytes[i]);
    } else {
        const int count = qMin<int>(block.size() / 2, kSamples);
        samples.reserve(count);
        for (int i = 0; i < count; ++i)
            samples.append(bytes[2 * i] * 256 + bytes[2 * i + 1]);
    }
    return samples;
}

int LogChannel::verticalLabelValue(int k) const
{
    switch (kind) {
    case Voltage:
        return k;
    case Speed:
        return 10 * k;
    case Byte:
        break;
    }
    return divisor * k * 4;
}

int LogChannel::sampleY(int bottom, int sample) const
{
    // Scaled so that a sample stands level with the label of its value: a
    // voltage label k (volts) with 100·k hundredths, a speed label 10·k
    // (thousands of rpm) with 1000·k tens of rpm.
    switch (kind) {
    case Voltage:
        return (bottom * 100 - sample * verticalStep * verticalLabelStep) / 100;
    case Speed:
        return (bottom * 100 - sample * verticalStep) / 100;
    case Byte:
        break;
    }
    return bottom - (sample * verticalStep) / divisor;
}
