#pragma once

#include <QByteArray>
#include <QMap>
#include <QVector>

#include <limits>

class DeviceLink;

// How a device model takes the one-byte commands of an update: it acts on each
// one and answers it as usual, unless a test has queued faults for the next
// receipts of that command. It also keeps every command received, in order.
class CommandReplies
{
public:
    // A count that never runs out.
    static constexpr int kAlways = std::numeric_limits<int>::max();

    // The next n receipts of command are taken as usual; lets faults start further on.
    void answerFor(quint8 command, int times);
    // The next n receipts of command are lost: no answer, and the device does
    // not act on them.
    void silentFor(quint8 command, int times);
    // The next n receipts of command get reply instead, and the device does not
    // act on them.
    void wrongRepliesFor(quint8 command, int times, quint8 reply);
    // The device leaves the bus as the nth command (counted from 1) reaches it:
    // nothing comes back for that command, and every later write fails.
    void unplugAt(int command) { m_unplugAt = command; }

    // Takes a command. True when a fault took it, so the device must not act
    // on it; false when the device answers it as usual.
    bool interceptsCommand(quint8 command, DeviceLink &link, quint32 delayMs);

    // Every command received, in order.
    const QByteArray &received() const { return m_received; }

private:
    enum class Reply { Usual, Silent, Wrong };
    struct Fault {
        Reply m_reply = Reply::Usual;
        quint8 m_byte = 0;
        int m_times = 0;
    };

    void append(quint8 command, Reply reply, int times, quint8 byte = 0);
    Fault takeFault(quint8 command);

    QMap<quint8, QVector<Fault>> m_faults;
    int m_unplugAt = 0;
    QByteArray m_received;
};
