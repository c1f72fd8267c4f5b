#include "core/link/LinkDisplay.h"

LinkDisplay::Hint LinkDisplay::hintFor(int adaptorState, int deviceState)
{
    if (!isConnected(adaptorState))
        return Hint::NoAdaptor;
    if (!isConnected(deviceState))
        return Hint::NoDevice;
    return Hint::Ready;
}
