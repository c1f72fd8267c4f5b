#pragma once

#include <QByteArray>
#include <QtGlobal>

class DeviceLink;

// The device's side of a protocol. It sees every byte the host writes, at the
// time it arrives, and answers through the link. Like a real device it takes
// a while to answer: every answer leaves the reply delay after the byte that
// completed the question.
class DeviceModel
{
public:
    virtual ~DeviceModel();

    virtual void onByte(quint8 byte, DeviceLink &link) = 0;
    // The host changed the line speed.
    virtual void onLineSettings(quint32 baudRate);

    virtual void setReplyDelay(quint32 ms) { m_replyDelayMs = ms; }
    quint32 replyDelayMs() const { return m_replyDelayMs; }

protected:
    // A device on a serial line hears the host only at its own speed, the
    // speed of its kind; ownBaud 0 hears every speed, as a USB device of its
    // own does, to which the line speed means nothing.
    explicit DeviceModel(quint32 ownBaud = 0);

    bool hearsLineSpeed() const { return m_ownBaud == 0 || m_lineBaud == m_ownBaud; }
    // Sends an answer after the reply delay; an empty one sends nothing.
    void reply(const QByteArray &bytes, DeviceLink &link) const;
    // The same after a delay of its own.
    static void reply(const QByteArray &bytes, DeviceLink &link, quint32 delayMs);

private:
    quint32 m_replyDelayMs = 0;
    quint32 m_ownBaud;
    quint32 m_lineBaud;
};
