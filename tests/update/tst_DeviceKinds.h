#pragma once

#include <QObject>

// The registry of device kinds: each kind found by its number and its name,
// how help texts list kinds, and a kind that is only an identity.
class tst_DeviceKinds : public QObject
{
    Q_OBJECT

private slots:
    void everyKindIsFoundByItsNumberAndItsName();
    void textsThatNameNoKind_data();
    void textsThatNameNoKind();
    void numbersRunOnOrAreListed_data();
    void numbersRunOnOrAreListed();
    void choicesNameEveryKind();
    void kind4sProtocolAtAnotherSpeedIsOneIdentity();
};
