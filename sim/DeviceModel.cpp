/*
 * Holds the reply delay and the two line speeds that decide whether the device hears the host.
 * Both speeds start at the device's own, so a new model hears until the host changes the speed.
 */
#include "sim/DeviceModel.h"

#include "sim/DeviceLink.h"

DeviceModel::DeviceModel(quint32 ownBaud)
    : m_ownBaud(ownBaud)
    , m_lineBaud(ownBaud)
{
}

DeviceModel::~DeviceModel() = default;

void DeviceModel::onLineSettings(quint32 baudRate)
{
    m_lineBaud = baudRate;
}

void DeviceModel::reply(const QByteArray &bytes, DeviceLink &link) const
{
    reply(bytes, link, m_replyDelayMs);
}

void DeviceModel::reply(const QByteArray &bytes, DeviceLink &link, quint32 delayMs)
{
    if (!bytes.isEmpty())
        link.send(bytes, delayMs);
}
