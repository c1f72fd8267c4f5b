#pragma once

#include <QObject>

// Every kind's update against devices that answer a little late, as real ones
// behind a USB serial adaptor do, over the in-memory wire on virtual time.
class tst_LateDevices : public QObject
{
    Q_OBJECT

private slots:
    void updateSucceedsWhateverTheReplyDelay_data();
    void updateSucceedsWhateverTheReplyDelay();
    void durationIsTheWaitsAndTheAnswers_data();
    void durationIsTheWaitsAndTheAnswers();
    void entryFailureNamesItsStep_data();
    void entryFailureNamesItsStep();
    void drainWaitsForQuietWithinABound_data();
    void drainWaitsForQuietWithinABound();
};
