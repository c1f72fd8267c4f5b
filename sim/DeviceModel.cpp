#include "sim/DeviceModel.h"

#include "sim/DeviceLink.h"

DeviceModel::~DeviceModel() = default;

void DeviceModel::onLineSettings(quint32)
{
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
