#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <deque>

// The serial line between the host and a device model, in time: when each
// byte the host writes reaches the device, and when each byte of the device's
// side reaches the host. There the adaptor's echo and the device's answers
// meet in the order they come: a device answers one question after another,
// in the order they came, while an echo leaves at once and so passes an
// answer still being prepared. Times are nanoseconds on the link's clock.
class DeviceLine
{
public:
    struct Byte {
        qint64 atNs;
        quint8 value;
    };

    // Every byte takes this long on the line, each way; 0: bytes take no time.
    void setByteTimeNs(qint64 ns) { m_byteTimeNs = ns; }

    // When a byte the host writes at writtenAtNs reaches the device: once the
    // bytes before it have crossed.
    qint64 hostByteArrival(qint64 writtenAtNs);

    // The device's answer to a question that arrived at questionAtNs: it
    // leaves delayMs later, or once the device's previous answer has left if
    // that is later.
    void answer(const QByteArray &bytes, qint64 questionAtNs, quint32 delayMs);
    // The adaptor's echo of a byte that arrived at atNs: it leaves at once.
    void echo(quint8 byte, qint64 atNs);

    // The bytes on their way to the host, the first to arrive first.
    bool isEmpty() const { return m_toHost.empty(); }
    int pending() const { return int(m_toHost.size()); }
    const Byte &front() const { return m_toHost.front(); }
    // The byte after the first; pending() must be 2 or more.
    const Byte &second() const { return m_toHost[1]; }
    void popFront() { m_toHost.pop_front(); }
    // Takes the bytes that have reached the host by nowNs.
    QByteArray takeArrived(qint64 nowNs);
    void clear() { m_toHost.clear(); }

private:
    // Puts bytes on the line towards the host, the first leaving at atNs;
    // returns when the last one arrives.
    qint64 send(const QByteArray &bytes, qint64 atNs);

    std::deque<Byte> m_toHost;
    qint64 m_byteTimeNs = 0;
    qint64 m_hostLineFreeAtNs = 0;  // when the last byte the host wrote reaches the device
    qint64 m_answersOutAtNs = 0;    // when the device's last answer has arrived
};
