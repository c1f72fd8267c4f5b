#pragma once

#include <QObject>

// The device models' answers outside an update, as the connection monitor and
// lumetra-sim meet them.
class TestUpdateDeviceModels : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};
