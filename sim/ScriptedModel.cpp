/*
 * Keeps every byte the device receives and, when a scripted command byte arrives, sends that
 * command's fixed reply through the link after its delay.
 */
#include "sim/ScriptedModel.h"

#include "sim/DeviceLink.h"

void ScriptedModel::answer(quint8 command, const QByteArray &reply, quint32 delayMs)
{
    // QMap::insert replaces any earlier reply for the same command, so the last answer given for a
    // byte wins.
    m_replies.insert(command, Reply{reply, delayMs});
}

void ScriptedModel::onByte(quint8 byte, DeviceLink &link)
{
    m_received.append(char(byte));
    const auto it = m_replies.constFind(byte);
    if (it != m_replies.cend())
        link.send(it->bytes, it->delayMs);
}
