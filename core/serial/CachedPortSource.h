#pragma once

#include "core/serial/PortChangeStamp.h"
#include "core/serial/PortSource.h"

#include <memory>

// The host's ports, listed anew only when the stamp says they may have
// changed. Listing them is what costs an idle connection monitor its time:
// on Linux every serial device's sysfs entries and udev record are read.
class CachedPortSource : public PortSource
{
public:
    CachedPortSource(std::unique_ptr<PortSource> source, std::unique_ptr<PortChangeStamp> stamp);

    QList<PortInfo> ports() override;

private:
    std::unique_ptr<PortSource> m_source;
    std::unique_ptr<PortChangeStamp> m_stamp;
    // The stamp taken before the last listing: a change while listing then
    // shows at the next look.
    QByteArray m_listedAt;
    QList<PortInfo> m_ports;
};
