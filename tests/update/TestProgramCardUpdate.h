#pragma once

#include <QObject>

// The program card's update over the in-memory wire, on virtual time.
class TestProgramCardUpdate : public QObject
{
    Q_OBJECT

private slots:
    void sendsEveryRecordAndSucceeds();
    void resendsAnUnacknowledgedRecord_data();
    void resendsAnUnacknowledgedRecord();
    void failedWriteNamesTheRecord();
    void endsWithoutSending_data();
    void endsWithoutSending();
    void showsProgressAndEndTexts_data();
    void showsProgressAndEndTexts();
};
