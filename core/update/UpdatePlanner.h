#pragma once

#include "core/update/UpdatePlan.h"

// The dry run of an update: reads and checks the file as the kind's procedure
// would and tells what would go out, without opening a port.
class UpdatePlanner
{
public:
    static UpdatePlan Plan(int deviceKind, const QString &path);

private:
    static bool PlanRecords(const QString &path, qint64 maxRecord, UpdatePlan &plan);
    static UpdatePlan PlanKinds1And3(int deviceKind, const QString &path);
    static UpdatePlan PlanProgramCard(const QString &path);
    static UpdatePlan PlanKind4(const QString &path);
    static UpdatePlan PlanExpansion(const QString &path);
};
