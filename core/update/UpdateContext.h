#pragma once

#include "core/update/UpdateTexts.h"

class MonitorControl;
class UpdateHost;
class UsbUart;

// Everything an update procedure works on. The caller owns all of it; the
// procedure reads and writes the session and m_updateDone on the caller's
// (the link) thread.
struct UpdateContext {
    UsbUart &m_uart;
    UpdateHost &m_host;
    MonitorControl &m_monitor;
    // Set to 1 by a successful update; the connection monitor clears it when the
    // device answers again.
    int &m_updateDone;
    UpdateTexts m_texts;
};
