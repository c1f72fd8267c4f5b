#pragma once

#include <QString>

// Holds a device for one session of this program, whatever name it was
// opened by. Qt's own lock is a file named after the name the port was
// opened by, so /dev/ttyUSB0 and its /dev/serial/by-id link, or /dev/pts/3
// and //dev/pts/3, are two locks for one device, and a second opener would
// set the line of the first one's running transfer to its own settings.
// This lock is taken on the device node itself, before the port is opened,
// and holds until released or destroyed; another user's lock counts too.
class DeviceLock
{
public:
    enum class State {
        Held,
        InUse,     // another session holds the device, under any name
        NotTaken,  // nothing to lock: the path cannot be opened (opening the port says why), or the host has no need
    };

    // Windows gives a port to one program at a time by itself, so there the
    // lock is never taken.
    explicit DeviceLock(const QString &path);
    ~DeviceLock();
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

    State state() const { return m_state; }
    void release();

private:
    State m_state = State::NotTaken;
    int m_fd = -1;
};
