#pragma once

#include <QObject>

// What the update of kinds 1 and 3 does of its own, over the in-memory wire,
// on virtual time.
class tst_Kinds1And3Update : public QObject
{
    Q_OBJECT

private slots:
    void holdsEachBlockWriteOnlyForKind3_data();
    void holdsEachBlockWriteOnlyForKind3();
    void entryCommandsAreTriedSevenTimes_data();
    void entryCommandsAreTriedSevenTimes();
    void resendsABlockNotAccepted();
    void emptyImageGoesFromEntryToClosing();
};
