#pragma once

#include <QObject>

// The registry of device kinds: what each kind sets the session to, how the
// command line names them, and a kind that is only an identity.
class tst_DeviceKinds : public QObject
{
    Q_OBJECT

private slots:
    void eachKindsLink_data();
    void eachKindsLink();
    void kindsByName_data();
    void kindsByName();
    void helpTextsNameTheRegisteredKinds();
    void kind4sProtocolAtAnotherSpeedIsOneIdentity();
};
