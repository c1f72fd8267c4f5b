#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A data log made in the test: header codes, channels filled from a function
// of the sample number, optionally cut short.
class LogFixture
{
public:
    LogFixture(quint8 intervalCode, quint8 displayCode);

    // row as in the channel table: 1 throttle ... 5 speed (raw units).
    LogFixture &fill(int row, const std::function<int(int)> &sample);
    LogFixture &truncate(int size);
    QByteArray bytes() const { return m_bytes; }
    QString writeTo(const QString &dir, const QString &name) const;

private:
    QByteArray m_bytes;
};
