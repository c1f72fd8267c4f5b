#include "UpdateRig.h"

#include "sim/MemoryPort.h"

#include <QFile>

UpdateRig::UpdateRig(DeviceModel &model)
    : m_wire(m_clock, &model)
    , m_uart(m_clock)
    , m_host(m_clock, m_events)
    , m_monitor(m_clock, m_events)
{
    m_uart.m_directUsb = 1;
    m_uart.AttachPort(std::make_unique<MemoryPort>(m_wire));
    m_uart.m_adaptorState = 2;
    m_uart.m_deviceState = 2;
}

UpdateTexts UpdateRig::english()
{
    return {QStringLiteral("Finished"), QStringLiteral("Successfull"), QStringLiteral("Transferring...")};
}

UpdateTexts UpdateRig::japanese()
{
    return {QStringLiteral("終了"), QStringLiteral("アップデート成功"), QStringLiteral("アップデート中...")};
}

UpdateContext UpdateRig::context(const UpdateTexts &texts)
{
    return {m_uart, m_host, m_monitor, m_updateDone, texts};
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
    return m_wire.trace().isEmpty() && m_uart.m_portOpen == 1 && m_uart.m_adaptorState == 2
        && m_uart.m_deviceState == 2;
}

bool UpdateRig::endedAsFailure() const
{
    return m_uart.m_portOpen == 0 && !m_uart.Port() && m_uart.m_adaptorState == 0 && m_uart.m_deviceState == 0;
}
