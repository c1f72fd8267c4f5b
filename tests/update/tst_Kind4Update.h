#pragma once

#include <QObject>

// What the update of kind 4 does of its own, over the in-memory wire, on
// virtual time.
class tst_Kind4Update : public QObject
{
    Q_OBJECT

private slots:
    void missingAnswersAreCountedOverTheWholeTransfer_data();
    void missingAnswersAreCountedOverTheWholeTransfer();
    void anAnswerReadBeforeIsNoReply();
};
