#pragma once

#include "core/serial/ConnectionState.h"

#include <QString>

// Where the connection monitor shows what it finds. The link thread turns
// these calls into queued signals for the main window.
class MonitorView
{
public:
    virtual ~MonitorView();

    // The lamps and the hint are drawn anew from these two states.
    virtual void showConnection(ConnectionState adaptor, ConnectionState device) = 0;
    virtual void showVersion(const QString &text) = 0;
    // A message box with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // Why a port that is there cannot be opened; "" when there is no such problem.
    virtual void showOpenProblem(const QString &text) = 0;
};
