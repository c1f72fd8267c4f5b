#pragma once

#include <QObject>

// The update of the devices of kinds 1 and 3 behind the echoing adaptor, over
// the in-memory wire, on virtual time.
class TestKinds1And3Update : public QObject
{
    Q_OBJECT

private slots:
    void sendsEntrySequenceBlocksAndClosing_data();
    void sendsEntrySequenceBlocksAndClosing();
    void entryCommandsAreTriedSevenTimes_data();
    void entryCommandsAreTriedSevenTimes();
    void resendsABlockNotAccepted();
    void failureEndings_data();
    void failureEndings();
    void closingReadsOneMoreByteAfterSomeReplies_data();
    void closingReadsOneMoreByteAfterSomeReplies();
    void emptyImageGoesFromEntryToClosing();
    void endsWithoutSending_data();
    void endsWithoutSending();
};
