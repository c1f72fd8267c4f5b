#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A data log made in the test and laid out here by hand, as the ESC writes
// it: a 512-byte header whose byte 1 is the record interval code and byte 2
// the display time code; throttle from offset 512, ESC temperature from 1024
// and motor temperature from 1536, one byte a sample; battery voltage from
// 2048 and motor speed from 3072, two bytes a sample, most significant first.
// 512 samples each, 4096 bytes in all unless cut short.
class LogFixture
{
public:
    enum Channel { Throttle, EscTemperature, MotorTemperature, Voltage, Speed };

    LogFixture(quint8 intervalCode, quint8 displayCode);

    // Sample k of the channel is sample(k), in the channel's raw units.
    LogFixture &fill(Channel channel, const std::function<int(int)> &sample);
    LogFixture &truncate(int size);
    QByteArray bytes() const { return m_bytes; }
    QString writeTo(const QString &dir, const QString &name) const;

private:
    QByteArray m_bytes;
};
