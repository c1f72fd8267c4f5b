#include "TestExpansionUpdate.h"
#include "TestProgramCardUpdate.h"
#include "TestUpdateCommand.h"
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
    int failed = 0;
    for (QObject *test : {static_cast<QObject *>(&files), static_cast<QObject *>(&programCard),
                          static_cast<QObject *>(&expansion), static_cast<QObject *>(&command),
                          static_cast<QObject *>(&planner)})
        failed += QTest::qExec(test, argc, argv);
    return failed == 0 ? 0 : 1;
}
