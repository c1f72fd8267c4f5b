#pragma once

#include <QObject>

// What the program card's update does of its own, over the in-memory wire,
// on virtual time.
class tst_ProgramCardUpdate : public QObject
{
    Q_OBJECT

private slots:
    void pacesRecordsAndCountsTheBytesSent();
    void resendsAnUnacknowledgedRecord_data();
    void resendsAnUnacknowledgedRecord();
    void showsProgressAndEndTexts_data();
    void showsProgressAndEndTexts();
};
