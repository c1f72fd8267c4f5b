/*
 * Echoes each byte unless silent, then passes it to the wrapped device. Line settings and reply
 * delays go to the device alone. A null device is skipped.
 */
#include "sim/AdaptorEcho.h"

#include "sim/DeviceLink.h"

AdaptorEcho::AdaptorEcho(std::unique_ptr<DeviceModel> device)
    : m_device(std::move(device))
{
}

void AdaptorEcho::onByte(quint8 byte, DeviceLink &link)
{
    if (!m_silent)
        link.echo(byte);
    if (m_device)
        m_device->onByte(byte, link);
}

void AdaptorEcho::onLineSettings(quint32 baudRate)
{
    if (m_device)
        m_device->onLineSettings(baudRate);
}

void AdaptorEcho::setReplyDelay(quint32 ms)
{
    if (m_device)
        m_device->setReplyDelay(ms);
}
