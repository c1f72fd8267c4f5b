/*
 * Carries bytes between host and model on a ManualClock: host writes go to the model byte by byte
 * with their arrival times, the model's replies wait on the DeviceLine until due, and host reads
 * advance the clock to when they end. Every host action is appended to the trace.
 */
#include "sim/MemoryWire.h"

#include "core/serial/ManualClock.h"
#include "sim/DeviceModel.h"

#include <algorithm>

namespace {
constexpr qint64 kNsPerMs = 1000000;

qint64 nsOf(quint64 ms)
{
    return qint64(ms) * kNsPerMs;
}

quint64 msOf(qint64 ns)
{
    return quint64(ns / kNsPerMs);
}
}

MemoryWire::MemoryWire(ManualClock &clock, DeviceModel *model)
    : m_clock(clock)
    , m_model(model)
{
}

quint64 MemoryWire::nowMs() const
{
    // While the model takes a byte, time is that byte's arrival, so its replies and delays count
    // from then.
    return m_answering ? m_answeringAt : m_clock.nowMs();
}

void MemoryWire::send(const QByteArray &bytes, quint32 delayMs)
{
    m_line.answer(bytes, nsOf(nowMs()), delayMs);
}

void MemoryWire::echo(quint8 byte)
{
    m_line.echo(byte, nsOf(nowMs()));
}

void MemoryWire::setByteTimeMs(quint32 ms)
{
    m_line.setByteTimeNs(nsOf(ms));
}

void MemoryWire::unplug()
{
    m_unplugged = true;
    // Replies still on the line are lost.
    m_line.clear();
}

bool MemoryWire::hostRead(quint8 *dst, quint32 count, quint32 &bytesRead, quint32 timeoutMs)
{
    bytesRead = 0;
    if (m_unplugged)
        return false;
    const quint64 deadline = m_clock.nowMs() + timeoutMs;
    quint64 lastAt = m_clock.nowMs();
    bool gap = false;
    while (bytesRead < count && !m_line.isEmpty() && msOf(m_line.front().atNs) <= deadline) {
        const quint64 at = std::max(lastAt, msOf(m_line.front().atNs));
        // Example with interval 10 ms and a 4-byte read with timeout 100 ms from 0: bytes due at 5
        // and 30 give one byte, a gap (25 > 10) and a clock at 15; the byte at 30 stays for the
        // next read.
        gap = m_readIntervalMs && bytesRead > 0 && at - lastAt > m_readIntervalMs;
        if (gap)
            break;
        lastAt = at;
        dst[bytesRead++] = m_line.front().value;
        m_line.popFront();
    }
    // No further byte came within the interval before the deadline, so the read ends early there
    // too.
    if (m_readIntervalMs && bytesRead > 0 && bytesRead < count && lastAt + m_readIntervalMs <= deadline)
        gap = true;
    const bool finished = bytesRead == count || gap;
    // The clock goes to the last byte on a full read, one interval past it on a gap, else to the
    // deadline; a timed-out partial read returns false.
    m_clock.advanceTo(bytesRead == count ? lastAt : gap ? lastAt + m_readIntervalMs : deadline);
    m_trace.append({Event::HostRead, m_clock.nowMs(),
                    QByteArray(reinterpret_cast<const char *>(dst), int(bytesRead)), finished});
    return finished;
}

bool MemoryWire::hostWrite(const quint8 *src, quint32 count, quint32 &bytesWritten)
{
    bytesWritten = 0;
    if (m_unplugged)
        return false;
    m_trace.append({Event::HostWrite, m_clock.nowMs(), QByteArray(reinterpret_cast<const char *>(src), int(count))});
    // Stops once the model unplugs; the byte that unplugged it is still counted.
    for (quint32 i = 0; i < count && !m_unplugged; ++i) {
        ++bytesWritten;
        m_answering = true;
        m_answeringAt = msOf(m_line.hostByteArrival(nsOf(m_clock.nowMs())));
        if (m_model)
            m_model->onByte(src[i], *this);
        m_answering = false;
    }
    return bytesWritten == count;
}

void MemoryWire::hostClear(QSerialPort::Directions directions)
{
    m_trace.append({Event::Clear, m_clock.nowMs(), {}, int(directions)});
    if (!(directions & QSerialPort::Input))
        return;
    // Bytes still on their way arrive after the clear; only those already
    // received are dropped.
    m_line.takeArrived(nsOf(m_clock.nowMs()));
}

void MemoryWire::hostConfigure(quint32 baudRate)
{
    m_trace.append({Event::LineSettings, m_clock.nowMs(), {}, int(baudRate)});
    if (m_model)
        m_model->onLineSettings(baudRate);
}

QByteArray MemoryWire::written() const
{
    QByteArray all;
    for (const Event &e : m_trace)
        if (e.type == Event::HostWrite)
            all += e.bytes;
    return all;
}

QVector<quint64> MemoryWire::timesOf(Event::Type type) const
{
    QVector<quint64> times;
    for (const Event &e : m_trace)
        if (e.type == type)
            times.append(e.atMs);
    return times;
}
