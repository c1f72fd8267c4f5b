/*
 * Holds the fixed table of the five channels, reads a channel's raw block into samples and turns a
 * value into text. row clamps its number, so 0 gives throttle and 9 gives speed.
 */
#include "core/graph/LogChannel.h"

#include <array>

const LogChannel &LogChannel::row(int number)
{
    static const std::array<LogChannel, kRowCount> rows{{
        {1, 1048, "Throttle Position", 512, Byte, 12, 4, 16, 1, "throttle", 1.0, ""},
        {2, 1049, "ESC Temperature(\u00B0C)", 1024, Byte, 12, 4, 16, 1, "esc_temp_c", 1.0, "\u00B0C"},
        {3, 1050, "Motor Temperature(\u00B0C)", 1536, Byte, 12, 4, 16, 1, "motor_temp_c", 1.0, "\u00B0C"},
        {4, 1051, "Battery Voltage(V)", 2048, Voltage, 3, 10, 100, 100, "voltage_v", 0.01, "V"},
        {5, 1052, "Motor RPM(K)", 3072, Speed, 3, 10, 1000, 100, "rpm", 10.0, "rpm"},
    }};
    return rows[qBound(1, number, kRowCount) - 1];
}

QVector<int> LogChannel::decode(const QByteArray &block) const
{
    const auto *bytes = reinterpret_cast<const quint8 *>(block.constData());
    QVector<int> samples;
    if (kind == Byte) {
        // A short block gives fewer samples, and bytes past 512 samples are ignored.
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

QString LogChannel::valueText(double value, int extraDecimals) const
{
    const QString number = QString::number(value, 'f', decimals() + extraDecimals);
    // Throttle's empty unit leaves the number alone; a voltage of 12.34 reads "12.34 V".
    return *unit ? number + QLatin1Char(' ') + QString::fromUtf8(unit) : number;
}
