/*
 * Builds the rig's connected line and answers queries about it. The constructor ties the clock,
 * MemoryWire, session, host and monitor together and attaches a MemoryPort, so the session talks
 * to the model. The other methods place files for the host's dialog, apply a kind's line settings,
 * start an update, and read back the wire trace and the end states.
 */
#include "UpdateRig.h"

#include "support/TestFiles.h"

#include "core/devices/DeviceKind.h"
#include "core/devices/DeviceKindRegistry.h"
#include "core/link/UpdateCommand.h"
#include "sim/MemoryPort.h"

// Members are built in declaration order, so the clock and the events list exist before the parts
// that keep references to them.
UpdateRig::UpdateRig(DeviceModel &model)
    : m_wire(m_clock, &model)
    , m_session(m_clock)
    , m_host(m_clock, m_events)
    , m_monitor(m_session, m_events)
{
    // Starts without echo; setUpFor changes this for kinds that echo.
    m_session.setEchoes(false);
    m_session.attachPort(std::make_unique<MemoryPort>(m_wire));
}

UpdateContext UpdateRig::context()
{
    return {m_session, m_host, m_monitor};
}

void UpdateRig::setUpFor(const DeviceKind &kind)
{
    m_session.setEchoes(kind.echoes());
    m_session.setBaudRate(kind.baudRate());
}

void UpdateRig::runUpdate(int kind)
{
    UpdateCommand(context()).onUpdate(DeviceKindRegistry::find(kind));
}

QString UpdateRig::chooseFile(const QString &name, const QByteArray &content)
{
    m_host.m_fileToChoose = writeFile(m_dir.filePath(name), content);
    return m_host.m_fileToChoose;
}

void UpdateRig::offerFile(const QString &name, const QByteArray &content)
{
    // Content is written under the name. A name alone gives a path with no file behind it. With
    // neither, the host's choice is left unset.
    if (!content.isEmpty())
        chooseFile(name, content);
    else if (!name.isEmpty())
        m_host.m_fileToChoose = m_dir.filePath(name);
}

QList<QByteArray> UpdateRig::writes() const
{
    QList<QByteArray> writes;
    // Every event except HostWrite is skipped.
    for (const MemoryWire::Event &event : m_wire.trace())
        if (event.type == MemoryWire::Event::HostWrite)
            writes << event.bytes;
    return writes;
}

bool UpdateRig::portUntouched() const
{
    return m_wire.trace().isEmpty() && m_session.isOpen() && m_monitor.m_adaptorState == ConnectionState::Connected
        && m_monitor.m_deviceState == ConnectionState::Connected;
}

bool UpdateRig::endedAsFailure() const
{
    return !m_session.isOpen() && m_monitor.m_adaptorState == ConnectionState::Off
        && m_monitor.m_deviceState == ConnectionState::Off;
}

bool UpdateRig::endedAsSuccess() const
{
    return m_session.isOpen() && m_monitor.m_adaptorState == ConnectionState::Connected
        && m_monitor.m_deviceState == ConnectionState::Silent && m_monitor.m_updateDone;
}
