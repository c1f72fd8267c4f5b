#pragma once

#include <QObject>

// What the expansion unit's update does of its own, over the in-memory wire,
// on virtual time.
class tst_ExpansionUpdate : public QObject
{
    Q_OBJECT

private slots:
    void resendsARecordAnsweredWrongly();
    void startsOverAfterAnUnansweredRecord();
    void givesUpAfterThreeNewStarts();
};
