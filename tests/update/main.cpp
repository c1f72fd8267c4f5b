/*
 * Runs every update test class in one process, in the listed order, each with the command-line
 * arguments. Exits with 1 if any class reports a failure and 0 otherwise.
 */
#include "TestDeviceKinds.h"
#include "TestExpansionUpdate.h"
#include "TestKind4Update.h"
#include "TestKinds1And3Update.h"
#include "TestLateDevices.h"
#include "TestProgramCardUpdate.h"
#include "TestUpdateCommand.h"
#include "TestUpdateDeviceModels.h"
#include "TestUpdateFiles.h"
#include "TestUpdatePlanner.h"
#include "TestUpdateProcedures.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestUpdateFiles files;
    TestDeviceKinds kinds;
    TestUpdateProcedures procedures;
    TestProgramCardUpdate programCard;
    TestExpansionUpdate expansion;
    TestKinds1And3Update kinds1And3;
    TestKind4Update kind4;
    TestUpdateCommand command;
    TestUpdatePlanner planner;
    TestUpdateDeviceModels models;
    TestLateDevices lateDevices;
    const QList<QObject *> tests{&files,   &kinds,   &procedures, &programCard, &expansion, &kinds1And3,
                                 &kind4,   &command, &planner,    &models,      &lateDevices};
    int failed = 0;
    // qExec returns one class's failure count, so the sum is zero only when every class passed.
    for (QObject *test : tests)
        failed += QTest::qExec(test, argc, argv);
    return failed == 0 ? 0 : 1;
}
