#pragma once

#include <QObject>

// The expansion unit's update over the in-memory wire, on virtual time.
class TestExpansionUpdate : public QObject
{
    Q_OBJECT

private slots:
    void sendsEntrySequenceThenEveryRecord();
    void resendsARecordAnsweredWrongly();
    void startsOverAfterAnUnansweredRecord();
    void givesUpAfterThreeNewStarts();
    void blankLinesAreSkipped();
    void failureEndings_data();
    void failureEndings();
    void endsWithoutSending_data();
    void endsWithoutSending();
    void fileGoneAfterTheEntrySequence();
};
