#pragma once

#include "update/UpdatePlan.h"

// The dry run of an update: reads and checks the file as the kind's procedure
// would and tells what would go out, without opening a port.
class UpdatePlanner
{
public:
    static UpdatePlan Plan(int deviceKind, const QString &path);

private:
    static UpdatePlan PlanProgramCard(const QString &path);
    static UpdatePlan PlanExpansion(const QString &path);
};
