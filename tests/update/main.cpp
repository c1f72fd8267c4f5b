#include "TestExpansionUpdate.h"
#include "TestProgramCardUpdate.h"
#include "TestUpdateCommand.h"
#include "TestUpdateDeviceModels.h"
#include "TestUpdateFiles.h"
#include "TestUpdatePlanner.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestUpdateFiles files;
    TestProgramCardUpdate programCard;
    TestExpansionUpdate expansion;
    TestUpdateCommand command;
    TestUpdatePlanner planner;
    TestUpdateDeviceModels models;
    const QList<QObject *> tests{&files, &programCard, &expansion, &command, &planner, &models};
    int failed = 0;
    for (QObject *test : tests)
        failed += QTest::qExec(test, argc, argv);
    return failed == 0 ? 0 : 1;
}
