#pragma once

#include "sim/DeviceModel.h"

#include <QByteArray>
#include <QMap>

// A device that answers chosen command bytes with fixed replies, after a
// chosen delay; every other byte goes unanswered.
class ScriptedModel : public DeviceModel
{
public:
    void answer(quint8 command, const QByteArray &reply, quint32 delayMs = 0);

    void onByte(quint8 byte, DeviceLink &link) override;

    const QByteArray &received() const { return m_received; }

private:
    struct Reply {
        QByteArray bytes;
        quint32 delayMs = 0;
    };
    QMap<quint8, Reply> m_replies;
    QByteArray m_received;
};
