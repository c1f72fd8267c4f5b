#pragma once

#include <QObject>

// The update of the device of kind 4 behind the echoing adaptor, over the
// in-memory wire, on virtual time.
class TestKind4Update : public QObject
{
    Q_OBJECT

private slots:
    void sendsEntrySequenceRecordsAndClosing_data();
    void sendsEntrySequenceRecordsAndClosing();
    void missingAnswersAreCountedOverTheWholeTransfer_data();
    void missingAnswersAreCountedOverTheWholeTransfer();
    void failureEndings_data();
    void failureEndings();
    void closingReadsOneMoreByteAfter0xD7_data();
    void closingReadsOneMoreByteAfter0xD7();
    void blankLinesAreSkipped_data();
    void blankLinesAreSkipped();
    void endsWithoutSending_data();
    void endsWithoutSending();
    void fileGoneAfterTheEntrySequence();
};
