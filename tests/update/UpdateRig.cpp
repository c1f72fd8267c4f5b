#include "UpdateRig.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/link/UpdateCommand.h"
#include "sim/MemoryPort.h"

#include <QFile>

UpdateRig::UpdateRig(DeviceModel &model)
    : m_wire(m_clock, &model)
    , m_uart(m_clock)
    , m_host(m_clock, m_events)
    , m_monitor(m_clock, m_events)
{
    m_uart.setEchoes(false);
    m_uart.attachPort(std::make_unique<MemoryPort>(m_wire));
    m_uart.setAdaptorState(ConnectionState::Connected);
    m_uart.setDeviceState(ConnectionState::Connected);
}

UpdateContext UpdateRig::context()
{
    return {m_uart, m_host, m_monitor};
}

void UpdateRig::setUpFor(int kind)
{
    const DeviceKind *device = DeviceKindRegistry::find(kind);
    m_uart.setEchoes(device->echoes());
    m_uart.setBaudRate(device->baudRate());
}

void UpdateRig::runUpdate(int kind)
{
    UpdateCommand(context()).onUpdate(DeviceKindRegistry::find(kind));
}

QString UpdateRig::chooseFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    m_host.m_fileToChoose = path;
    return path;
}

void UpdateRig::offerFile(const QString &name, const QByteArray &content)
{
    if (!content.isEmpty())
        chooseFile(name, content);
    else if (!name.isEmpty())
        m_host.m_fileToChoose = m_dir.filePath(name);
}

QList<QByteArray> UpdateRig::writes() const
{
    QList<QByteArray> writes;
    for (const MemoryWire::Event &event : m_wire.trace())
        if (event.type == MemoryWire::Event::HostWrite)
            writes << event.bytes;
    return writes;
}

bool UpdateRig::portUntouched() const
{
    return m_wire.trace().isEmpty() && m_uart.isOpen() && m_uart.adaptorState() == ConnectionState::Connected
        && m_uart.deviceState() == ConnectionState::Connected;
}

bool UpdateRig::endedAsFailure() const
{
    return !m_uart.isOpen() && m_uart.adaptorState() == ConnectionState::Off
        && m_uart.deviceState() == ConnectionState::Off;
}

bool UpdateRig::endedAsSuccess() const
{
    return m_uart.isOpen() && m_uart.adaptorState() == ConnectionState::Connected
        && m_uart.deviceState() == ConnectionState::Silent && m_monitor.m_updateDone;
}
