/*
 * Queues per-record faults, used one per answered record in order, and logs every record received
 * and every one acknowledged.
 */
#include "sim/RecordReplies.h"

#include "sim/DeviceLink.h"

void RecordReplies::acknowledgeFor(int records)
{
    append(Reply::Usual, records);
}

void RecordReplies::silentFor(int records)
{
    append(Reply::Silent, records);
}

void RecordReplies::wrongRepliesFor(int records, quint8 reply)
{
    append(Reply::Wrong, records, reply);
}

void RecordReplies::append(Reply reply, int records, quint8 byte)
{
    for (int i = 0; i < records; ++i)
        m_faults.append({reply, byte});
}

bool RecordReplies::unplugsNow() const
{
    return m_unplugAfter >= 0 && m_received.size() >= m_unplugAfter;
}

void RecordReplies::answer(const QByteArray &record, DeviceLink &link, quint32 delayMs, quint8 ack, bool intact,
                           quint8 refusal)
{
    m_received.append(record);
    // The record is logged before any fault is applied, so silent and wrong answers still count
    // toward received() and unplugsNow().
    const Fault fault = m_faults.isEmpty() ? Fault{} : m_faults.takeFirst();
    // setAcknowledging(false) silences only usual answers; a queued Wrong fault still sends its
    // byte.
    if (fault.m_reply == Reply::Silent || (fault.m_reply == Reply::Usual && !m_acknowledging))
        return;
    quint8 reply = ack;
    if (fault.m_reply == Reply::Wrong)
        reply = fault.m_byte;
    else if (!intact)
        reply = refusal;
    if (reply == ack)
        m_accepted.append(record);
    link.send(QByteArray(1, char(reply)), delayMs);
}
