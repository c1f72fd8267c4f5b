#pragma once

#include "core/serial/ConnectionState.h"

struct UpdateStatus;

// How the main window shows the two connection states: a lamp is lit green
// only for Connected, and the hint asks for whatever is missing first. While
// a transfer is shown, the hint asks to keep the device connected and powered
// instead: a running update is no time to be told an update can be made.
class LinkDisplay
{
public:
    enum class Hint { NoAdaptor, NoDevice, Ready, KeepConnected };

    static bool isConnected(ConnectionState state) { return state == ConnectionState::Connected; }
    static Hint hintFor(ConnectionState adaptor, ConnectionState device, bool transferShown = false);
    // The window shows a transfer's progress from the moment its status line
    // is cleared until the update has succeeded; a failure clears the status
    // and with it the progress.
    static bool showsTransfer(const UpdateStatus &status);
};
