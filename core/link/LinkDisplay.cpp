#include "core/link/LinkDisplay.h"

LinkDisplay::Hint LinkDisplay::hintFor(ConnectionState adaptor, ConnectionState device)
{
    if (!isConnected(adaptor))
        return Hint::NoAdaptor;
    if (!isConnected(device))
        return Hint::NoDevice;
    return Hint::Ready;
}
