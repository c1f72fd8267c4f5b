#pragma once

#include <QObject>

// A device that a failed update left behind, wherever the failure came,
// takes the next update from its start, as the failure box tells the user
// to make it: every device model, on virtual time, through the connection
// monitor that finds it again.
class tst_UpdateRecovery : public QObject
{
    Q_OBJECT

private slots:
    void nextUpdateSucceedsWhereverTheLastFailed_data();
    void nextUpdateSucceedsWhereverTheLastFailed();
};
