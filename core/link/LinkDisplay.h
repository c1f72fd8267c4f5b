#pragma once

// How the main window shows the two connection states: a lamp is lit green
// only for state 2, and the hint asks for whatever is missing first.
class LinkDisplay
{
public:
    static constexpr int kConnected = 2;

    enum class Hint { NoAdaptor, NoDevice, Ready };

    static bool isConnected(int state) { return state == kConnected; }
    static Hint hintFor(int adaptorState, int deviceState);
};
