#pragma once

#include "sim/DeviceLink.h"

#include <QElapsedTimer>
#include <QString>

#include <deque>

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
    void setBaudPacing(bool pace) { m_pace = pace; }

    // Serves the model until stop() or an unplug; polls the stop flag often.
    void run(const volatile bool &stop);

    quint64 nowMs() const override;
    void send(const QByteArray &bytes, quint32 delayMs = 0) override;
    void echo(quint8 byte) override;
    void unplug() override;

private:
    struct Timed {
        double atMs;
        quint8 byte;
    };

    double byteTimeMs() const;
    // Puts bytes on the line towards the host, the first leaving at atMs;
    // returns when the last one arrives.
    double queue(const QByteArray &bytes, double atMs);
    // When the byte the model is answering arrived; now outside an answer.
    double questionAt() const;
    double nowExact() const;
    void readFromHost();
    void feedModel();
    void deliverToHost();
    void followLineSettings();
    double pollTimeoutMs() const;

    DeviceModel &m_model;
    QElapsedTimer m_timer;
    QString m_path;
    int m_master = -1;
    int m_slave = -1;
    bool m_pace = false;
    bool m_unplugged = false;
    quint32 m_baudRate = 0;
    std::deque<Timed> m_fromHost;
    std::deque<Timed> m_toHost;
    double m_lastFromHost = 0;
    double m_answeringAt = -1;  // arrival of the byte the model is answering
    double m_answersOutAt = 0;  // when the device's last answer has arrived
};
