/*
 * Chooses the main window's hint and whether a transfer's progress shows, from the connection
 * states and an update's status.
 */
#include "core/link/LinkDisplay.h"

#include "core/update/UpdateStatus.h"

LinkDisplay::Hint LinkDisplay::hintFor(ConnectionState adaptor, ConnectionState device, bool transferShown)
{
    // A shown transfer comes before any missing connection.
    if (transferShown)
        return Hint::KeepConnected;
    if (!isConnected(adaptor))
        return Hint::NoAdaptor;
    if (!isConnected(device))
        return Hint::NoDevice;
    return Hint::Ready;
}

bool LinkDisplay::showsTransfer(const UpdateStatus &status)
{
    return status.stage != UpdateStatus::Stage::Succeeded;
}
