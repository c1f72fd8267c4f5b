/*
 * Keeps the bytes headed for the host in a deque sorted by arrival time. Answers and echoes are
 * both placed there by arrival time, so they interleave in the order they reach the host. Bytes
 * with equal times keep the order in which they were added.
 */
#include "sim/DeviceLine.h"

#include <algorithm>

namespace {
constexpr qint64 kNsPerMs = 1000000;
}

qint64 DeviceLine::hostByteArrival(qint64 writtenAtNs)
{
    // The host's bytes queue one behind another: with a byte time of 1000 ns, two bytes written at
    // 0 arrive at 1000 and 2000.
    m_hostLineFreeAtNs = std::max(m_hostLineFreeAtNs, writtenAtNs) + m_byteTimeNs;
    return m_hostLineFreeAtNs;
}

void DeviceLine::answer(const QByteArray &bytes, qint64 questionAtNs, quint32 delayMs)
{
    // An answer leaves at the question's time plus the delay, but never before the previous answer
    // has fully arrived.
    m_answersOutAtNs = send(bytes, std::max(questionAtNs + qint64(delayMs) * kNsPerMs, m_answersOutAtNs));
}

void DeviceLine::echo(quint8 byte, qint64 atNs)
{
    send(QByteArray(1, char(byte)), atNs);
}

qint64 DeviceLine::send(const QByteArray &bytes, qint64 atNs)
{
    for (char c : bytes) {
        atNs += m_byteTimeNs;
        // upper_bound places the byte after every byte arriving no later, so a later answer never
        // jumps ahead of an earlier byte with the same time.
        const auto place = std::upper_bound(m_toHost.begin(), m_toHost.end(), atNs,
                                            [](qint64 t, const Byte &byte) { return t < byte.atNs; });
        m_toHost.insert(place, {atNs, quint8(c)});
    }
    return atNs;
}

QByteArray DeviceLine::takeArrived(qint64 nowNs)
{
    QByteArray arrived;
    while (!m_toHost.empty() && m_toHost.front().atNs <= nowNs) {
        arrived.append(char(m_toHost.front().value));
        m_toHost.pop_front();
    }
    return arrived;
}
