#include "sim/DeviceModel.h"

DeviceModel::~DeviceModel() = default;

void DeviceModel::onLineSettings(quint32)
{
}
