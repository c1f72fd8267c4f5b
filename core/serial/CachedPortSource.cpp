/*
 * Answers ports() from its last listing while the change stamp is unchanged, and lists the ports
 * anew whenever the stamp differs or is empty.
 */
#include "core/serial/CachedPortSource.h"

CachedPortSource::CachedPortSource(std::unique_ptr<PortSource> source, std::unique_ptr<PortChangeStamp> stamp)
    : m_source(std::move(source))
    , m_stamp(std::move(stamp))
{
}

QList<PortInfo> CachedPortSource::ports()
{
    const QByteArray stamp = m_stamp->current();
    // An empty stamp never counts as a match, so each call lists again until the folders settle.
    if (stamp.isEmpty() || stamp != m_listedAt) {
        m_ports = m_source->ports();
        m_listedAt = stamp;
    }
    return m_ports;
}
