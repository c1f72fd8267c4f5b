/*
 * Builds a dry-run UpdatePlan for a program card or an expansion unit file, picking the planner by
 * device kind. Each planner opens and checks the file, then rewinds and reads it unit by unit to
 * size each one. It then fills in bytes, replies and waits at 19200 baud. Any other kind, an
 * unopenable file, a refused check or a failed rewind returns the plan with its error set, before
 * m_ok is set.
 */
#include "update/UpdatePlanner.h"

#include "update/HexRecordFile.h"
#include "update/ProgramCardFile.h"
#include "update/UpdateExpansion.h"
#include "update/UpdateFileCheck.h"
#include "update/UpdateProgramCard.h"
#include "update/UpdateSteps.h"
#include "update/UpdateTextReader.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr quint32 kBaudRate = 19200;
// The two pauses ending every update, 1000 ms and 2000 ms, as the wait notes say.
constexpr qint64 kEndingWaitsMs = 1000 + 2000;
// Four 0xD6 and 0x31, answered 0xD7 and 0x01.
constexpr qint64 kExpansionEntryCommands = 5;
constexpr qint64 kExpansionEntryReplies = 2;
// Pause after each program card record.
constexpr qint64 kProgramCardPauseMs = 10;

UpdatePlan startPlan(int kind, const QString &device, const QString &path, const QString &unit)
{
    UpdatePlan plan;
    plan.m_kind = kind;
    plan.m_device = device;
    // Only the file's name, not its folder, goes into the description.
    plan.m_fileName = QFileInfo(path).fileName();
    plan.m_unit = unit;
    plan.m_baudRate = kBaudRate;
    return plan;
}

// Takes the plan by value, so the partly filled plan is returned with its error added.
UpdatePlan refused(UpdatePlan plan, const QString &error)
{
    plan.m_error = error;
    return plan;
}
}

UpdatePlan UpdatePlanner::Plan(int deviceKind, const QString &path)
{
    switch (deviceKind) {
    case 2:
        return PlanProgramCard(path);
    case 5:
        return PlanExpansion(path);
    default:
        break;
    }
    // Other kinds get a plan with only kind and error set: no device, file name or baud rate.
    UpdatePlan plan;
    plan.m_kind = deviceKind;
    plan.m_error = QStringLiteral("A dry run is not available for device kind %1.").arg(deviceKind);
    return plan;
}

UpdatePlan UpdatePlanner::PlanProgramCard(const QString &path)
{
    UpdatePlan plan = startPlan(2, QStringLiteral("Program card"), path, QStringLiteral("record"));
    QFile file(path);
    // An empty path is refused without opening, with UpdateProgramCard's open-failure message.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return refused(plan, QString::fromLatin1(UpdateProgramCard::kOpenFileFailed));
    // The scan reads through the file, so it is rewound before the records are read again.
    const QString refusal = UpdateFileCheck::ProgramCard(path, ProgramCardFile::ScanFile(file));
    if (!refusal.isEmpty())
        return refused(plan, refusal);
    if (!file.seek(0))
        return refused(plan, QString::fromLatin1(UpdateProgramCard::kOpenFileFailed));
    ProgramCardFile records(file);
    QByteArray record;
    while (records.NextRecord(record)) {
        plan.m_unitSizes.append(record.size());
        plan.m_totalBytes += record.size();
    }
    // One reply byte is counted for each record.
    plan.m_replyBytes = plan.m_unitSizes.size();
    // E.g. 100 records give 100 × 10 + 3000 = 4000 ms of waits.
    plan.m_waitMs = kProgramCardPauseMs * plan.m_unitSizes.size() + kEndingWaitsMs;
    plan.m_waitNote = QStringLiteral("10 ms after each record, 1000 ms and 2000 ms at the end");
    plan.m_ok = true;
    return plan;
}

UpdatePlan UpdatePlanner::PlanExpansion(const QString &path)
{
    UpdatePlan plan = startPlan(5, QStringLiteral("Expansion unit"), path, QStringLiteral("record"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return refused(plan, QString::fromLatin1(UpdateSteps::kReadFileError));
    const HexRecordFile::Count count = HexRecordFile::CountFile(file);
    const QString refusal = UpdateFileCheck::HexRecords(path, count, UpdateFileCheck::kNoRecordLimit);
    if (!refusal.isEmpty())
        return refused(plan, refusal);
    if (!file.seek(0))
        return refused(plan, QString::fromLatin1(UpdateSteps::kReadFileError));
    UpdateTextReader reader(file);
    QByteArray line;
    while (reader.ReadLine(line)) {
        // Empty lines are units too, sized by RecordLength(0), and are also counted apart as empty
        // units.
        const qint64 size = HexRecordFile::RecordLength(line.size());
        plan.m_unitSizes.append(size);
        plan.m_totalBytes += size;
    }
    plan.m_emptyUnits = count.m_emptyLines;
    plan.m_commandBytes = kExpansionEntryCommands;
    // Two entry replies plus one per line, e.g. 50 lines give 52 reply bytes.
    plan.m_replyBytes = kExpansionEntryReplies + plan.m_unitSizes.size();
    plan.m_waitMs = kEndingWaitsMs;
    plan.m_waitNote = QStringLiteral("1000 ms and 2000 ms at the end");
    plan.m_ok = true;
    return plan;
}
