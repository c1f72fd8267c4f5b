#pragma once

#include <QMetaType>

// What the connection monitor knows of the adaptor and of the device; the
// lamps are green for Connected only. The adaptor is Off or Connected: its
// port is open and no write has failed since. The device is Off while its
// port is closed or has just been opened, Silent when the adaptor is there
// but the device did not answer (or has just been updated), Connected when
// it answered its probe.
enum class ConnectionState { Off = 0, Silent = 1, Connected = 2 };

Q_DECLARE_METATYPE(ConnectionState)
