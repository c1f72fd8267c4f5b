#pragma once

#include <QObject>

// The Update button: its checks, in order, and the choice of procedure.
class tst_UpdateCommand : public QObject
{
    Q_OBJECT

private slots:
    void refusesToStart_data();
    void refusesToStart();
    void runsTheKindsProcedure_data();
    void runsTheKindsProcedure();
    void runsTheProcedureOfTheKindItIsGiven();
};
