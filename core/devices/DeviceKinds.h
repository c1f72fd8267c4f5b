#pragma once

#include <QString>
#include <QtGlobal>

// What each device kind needs from the session: which USB device carries its
// port, whether the link echoes, and the line speed.
struct DeviceKindInfo {
    int kind;
    int radioButton;      // control number in the main window
    bool shown;           // whether its radio button is visible
    const char *name;     // for the command line and the simulator
    const char *matchText;
    quint8 directUsb;     // 1: no echo
    quint32 baudRate;
    bool readsVersion;
};

class DeviceKinds
{
public:
    static constexpr int kCount = 5;

    // Kind 1 to 5, or null.
    static const DeviceKindInfo *find(int kind);
    // "1" to "5", "program-card" or "expansion"; 0 when the text names no kind.
    static int fromName(const QString &text);
};
