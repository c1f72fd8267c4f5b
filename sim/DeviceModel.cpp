#include "sim/DeviceModel.h"

#include "sim/DeviceLink.h"

DeviceModel::~DeviceModel() = default;

void DeviceModel::onLineSettings(quint32)
{
}

void DeviceModel::reply(const QByteArray &bytes, DeviceLink &link) const
{
    if (!bytes.isEmpty())
        link.send(bytes, m_replyDelayMs);
}
