#pragma once

#include "core/serial/ConnectionState.h"

// How the main window shows the two connection states: a lamp is lit green
// only for Connected, and the hint asks for whatever is missing first.
class LinkDisplay
{
public:
    enum class Hint { NoAdaptor, NoDevice, Ready };

    static bool isConnected(ConnectionState state) { return state == ConnectionState::Connected; }
    static Hint hintFor(ConnectionState adaptor, ConnectionState device);
};
