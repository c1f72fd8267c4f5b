#pragma once

#include "core/serial/PortChangeStamp.h"

#include <QStringList>

// On Linux, a port that comes or goes changes the folders that hold the
// device nodes and udev's records of them: the kernel adds /dev/ttyUSB0,
// then udev writes what it learnt of the device (its USB ids and serial
// number, which the listing reads) into /run/udev/data and adds its links
// in /dev/serial. Each change sets the folder's modification time, so the
// times of these few folders stand for the whole list. A folder changed
// within the settling time may change again within the same tick of the
// file system's clock, so the stamp is then empty. Elsewhere the stamp is
// always empty: Windows and macOS list their ports every time.
class DeviceFolderStamp : public PortChangeStamp
{
public:
    static constexpr qint64 kSettleMs = 2000;

    DeviceFolderStamp();
    // Other folders and another settling time, for tests.
    DeviceFolderStamp(const QStringList &folders, qint64 settleMs);

    QByteArray current() override;

private:
    QStringList m_folders;
    qint64 m_settleMs = kSettleMs;
};
