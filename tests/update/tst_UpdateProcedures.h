#pragma once

#include <QObject>

// What the update procedures of all kinds do alike, kind by kind, over the
// in-memory wire on virtual time.
class tst_UpdateProcedures : public QObject
{
    Q_OBJECT

private slots:
    void sendsTheWholeFileAndSucceeds_data();
    void sendsTheWholeFileAndSucceeds();
    void endsWithoutSending_data();
    void endsWithoutSending();
    void failureEndings_data();
    void failureEndings();
    void failureNamesTheFurthestUnitAccepted_data();
    void failureNamesTheFurthestUnitAccepted();
    void closingReadsOneMoreByteAfterSomeReplies_data();
    void closingReadsOneMoreByteAfterSomeReplies();
    void blankLinesAreSkipped_data();
    void blankLinesAreSkipped();
    void sendsTheFileAsItWasChecked_data();
    void sendsTheFileAsItWasChecked();
    void cancelledMidTransferEndsAsAFailure_data();
    void cancelledMidTransferEndsAsAFailure();
};
