#pragma once

#include <QObject>

// The registry of device kinds: what each kind sets the session to, and how
// the command line names them.
class TestDeviceKinds : public QObject
{
    Q_OBJECT

private slots:
    void eachKindsLink_data();
    void eachKindsLink();
    void kindsByName_data();
    void kindsByName();
};
