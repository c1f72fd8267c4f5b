#pragma once

#include "sim/DeviceLine.h"
#include "sim/DeviceLink.h"

#include <QElapsedTimer>
#include <QString>

#include <limits>

class DeviceModel;

// Runs a device model on a pseudo-terminal in real time, so the program can
// open the terminal's path as if it were the device's serial port.
class PtyDevice : public DeviceLink
{
public:
    explicit PtyDevice(DeviceModel &model);
    ~PtyDevice() override;

    // Creates the terminal; returns false with a reason when the host has none.
    bool create(QString *errorText);
    QString path() const { return m_path; }

    // Delivers bytes no faster than the line's baud rate with 8N2 framing.
    void setBaudPacing(bool pace);

    // Serves the model until stop() or an unplug; polls the stop flag often.
    void run(const volatile bool &stop);

    quint64 nowMs() const override;
    void send(const QByteArray &bytes, quint32 delayMs = 0) override;
    void echo(quint8 byte) override;
    void unplug() override;

private:
    // The byte time at the line's baud rate when paced, else 0.
    qint64 byteTimeNs() const;
    // When the byte the model is answering arrived; now outside an answer.
    qint64 questionAtNs() const;
    qint64 nowNs() const { return m_timer.nsecsElapsed(); }
    void readFromHost();
    void feed(quint8 byte, qint64 atNs);
    void deliverToHost();
    bool endsABurst(const DeviceLine::Byte &byte) const;
    void waitUntil(qint64 atNs) const;
    bool unplugs() const;
    void followLineSettings();
    qint64 pollTimeoutNs() const;

    DeviceModel &m_model;
    QElapsedTimer m_timer;
    QString m_path;
    int m_master = -1;
    int m_slave = -1;
    bool m_pace = false;
    bool m_unplugged = false;
    qint64 m_unplugAtNs = std::numeric_limits<qint64>::max();
    quint32 m_baudRate = 0;
    DeviceLine m_line;
    qint64 m_answeringAtNs = -1;  // arrival of the byte the model is answering
};
