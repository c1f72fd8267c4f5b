#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

class DeviceLink;

// How a device model answers the update records it receives: it acknowledges
// each one, unless a test has queued faults for the next records. It also keeps
// every record it received, so a test can check what arrived and in which order.
class RecordReplies
{
public:
    // false: the device never answers a record.
    void setAcknowledging(bool acknowledging) { m_acknowledging = acknowledging; }
    // The next n records are answered as usual; lets faults start further on.
    void acknowledgeFor(int records);
    // The next n records get no answer.
    void silentFor(int records);
    // The next n records are answered with reply instead of the acknowledgement.
    void wrongRepliesFor(int records, quint8 reply = 0x00);
    // The device leaves the bus when the record after the first n starts to arrive.
    void unplugAfter(int records) { m_unplugAfter = records; }

    // True when the record that starts now must find the device gone.
    bool unplugsNow() const;
    // Answers a complete record delayMs after its last byte; a record the
    // device itself finds broken gets the refusal instead of the acknowledgement.
    void answer(const QByteArray &record, DeviceLink &link, quint32 delayMs, quint8 ack, bool intact = true,
                quint8 refusal = 0x00);

    // Every record received, resends included.
    const QList<QByteArray> &received() const { return m_received; }
    // The records acknowledged, in order.
    const QList<QByteArray> &accepted() const { return m_accepted; }

private:
    enum class Reply { Usual, Silent, Wrong };
    struct Fault {
        Reply m_reply = Reply::Usual;
        quint8 m_byte = 0;
    };

    void append(Reply reply, int records, quint8 byte = 0);

    bool m_acknowledging = true;
    QVector<Fault> m_faults;
    int m_unplugAfter = -1;
    QList<QByteArray> m_received;
    QList<QByteArray> m_accepted;
};
