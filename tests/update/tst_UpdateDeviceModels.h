#pragma once

#include <QObject>

// The device models' answers, byte for byte, as the connection monitor, the
// update procedures and lumetra-sim meet them.
class tst_UpdateDeviceModels : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void answersComeAfterTheReplyDelay_data();
    void answersComeAfterTheReplyDelay();
    void echoPassesAnAnswerOnItsWay();
    void answersLeaveInTheOrderOfTheirQuestions();
    void simulatorPlaysAKindWithTheModelOfItsProtocol_data();
    void simulatorPlaysAKindWithTheModelOfItsProtocol();
    void simulatorPlaysEveryRegisteredKindOnly();
};
