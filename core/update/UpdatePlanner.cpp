/*
 * Works out an update's plan without opening a port. Plan picks the kind: kinds 1 and 3 read and
 * check a hex image and take one unit per block, and the program card scans then reads its
 * records. Kinds 4 and 5 read hex record lines through PlanRecords. Each kind then adds command
 * and reply bytes, awaited exchanges and fixed waits, using constants that mirror the update
 * procedures. Any other kind gets an error plan.
 */
#include "core/update/UpdatePlanner.h"

#include "core/update/HexImageBlocks.h"
#include "core/update/HexImageFile.h"
#include "core/update/HexRecordFile.h"
#include "core/update/ProgramCardFile.h"
#include "core/update/UpdateExpansion.h"
#include "core/update/UpdateFileCheck.h"
#include "core/update/UpdateProgramCard.h"
#include "core/update/UpdateSteps.h"
#include "core/update/UpdateTextReader.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr quint32 kBaudRate = 19200;
constexpr quint32 kSoltraxBaudRate = 1200;
// Every planned kind ends with a 1000 ms wait and a 2000 ms wait.
constexpr qint64 kEndingWaitsMs = 1000 + 2000;
// Kinds 1 and 3: three wake-ups, 0xD7 and 0xD6, each answered, then six closing
// 0xD4, each answered. Kind 4: four 0xD6, 0x39 and 0x31, of which the last three
// are answered, then six closing 0xD6, each answered.
constexpr qint64 kKinds1And3Commands = 5 + 6;
constexpr qint64 kKinds1And3Replies = 5 + 6;
constexpr qint64 kKind4Commands = 6 + 6;
constexpr qint64 kKind4Replies = 3 + 6;
// Kind 3's pause per block write, counted once per block.
constexpr qint64 kSoltraxWritePauseMs = 500;
// Four 0xD6 and 0x31, answered 0xD7 and 0x01.
constexpr qint64 kExpansionEntryCommands = 5;
constexpr qint64 kExpansionEntryReplies = 2;
constexpr qint64 kProgramCardPauseMs = 10;
// Kinds 4 and 5 wait for the answers to their first three 0xD6, which come
// together, then for the quiet that follows them.
constexpr qint64 kDrainExchanges = 1;
// The planned quiet wait is the procedure's own constant, so the two cannot drift apart.
constexpr qint64 kDrainWaitMs = UpdateSteps::kDrainQuietMs;

QString drainNote()
{
    return QStringLiteral("%1 ms of quiet after the first three 0xD6, ").arg(kDrainWaitMs);
}

// Every plan starts at 19200 baud. Only kind 3 lowers the rate afterwards.
UpdatePlan startPlan(int kind, const QString &device, const QString &path, const QString &unit)
{
    UpdatePlan plan;
    plan.m_kind = kind;
    plan.m_device = device;
    plan.m_fileName = QFileInfo(path).fileName();
    plan.m_unit = unit;
    plan.m_baudRate = kBaudRate;
    return plan;
}

// The plan is taken by value, keeping its identity fields for the report. ok stays false.
UpdatePlan refused(UpdatePlan plan, const QString &error)
{
    plan.m_error = error;
    return plan;
}
}

// The records of a hex record file into the plan, or the refusal into its error.
bool UpdatePlanner::PlanRecords(const QString &path, qint64 maxRecord, UpdatePlan &plan)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        plan.m_error = QString::fromLatin1(UpdateSteps::kReadFileError);
        return false;
    }
    const HexRecordFile::Count count = HexRecordFile::CountFile(file);
    // maxRecord bounds the record length the check accepts. Kind 4 passes the echoed-record limit
    // and kind 5 passes no limit.
    plan.m_error = UpdateFileCheck::HexRecords(path, count, maxRecord);
    if (!plan.m_error.isEmpty())
        return false;
    // Counting read through the file, so it is rewound before the records are read a second time.
    if (!file.seek(0)) {
        plan.m_error = QString::fromLatin1(UpdateSteps::kReadFileError);
        return false;
    }
    UpdateTextReader reader(file);
    QByteArray line;
    while (reader.ReadLine(line)) {
        if (HexRecordFile::IsSkipped(line))
            continue;
        // The size on the wire comes from the text line's length through RecordLength. Blank lines
        // add no unit.
        const qint64 size = HexRecordFile::RecordLength(line.size());
        plan.m_unitSizes.append(size);
        plan.m_totalBytes += size;
    }
    plan.m_skippedLines = count.m_blankLines;
    return true;
}

UpdatePlan UpdatePlanner::Plan(int deviceKind, const QString &path)
{
    switch (deviceKind) {
    case 1:
    case 3:
        return PlanKinds1And3(deviceKind, path);
    case 2:
        return PlanProgramCard(path);
    case 4:
        return PlanKind4(path);
    case 5:
        return PlanExpansion(path);
    default:
        break;
    }
    UpdatePlan plan;
    plan.m_kind = deviceKind;
    // A kind outside 1 to 5 gets only this error, with no device or file name.
    plan.m_error = QStringLiteral("A dry run is not available for device kind %1.").arg(deviceKind);
    return plan;
}

UpdatePlan UpdatePlanner::PlanKinds1And3(int deviceKind, const QString &path)
{
    const bool soltrax = deviceKind == 3;
    UpdatePlan plan = startPlan(deviceKind, soltrax ? QStringLiteral("ESC model SOLTRAX") : QStringLiteral("Model VEX1"),
                                path, QStringLiteral("block"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return refused(plan, QString::fromLatin1(UpdateSteps::kReadFileError));
    const HexImageFile::Result read = HexImageFile::Read(file);
    const QString refusal = UpdateFileCheck::HexImage(path, read);
    if (!refusal.isEmpty())
        return refused(plan, refusal);
    // Units list each block's wire length, while totalBytes is the image size read from the file.
    for (const HexImageBlocks::Block &block : HexImageBlocks::WalkBlocks(read.m_image).m_blocks)
        plan.m_unitSizes.append(block.m_wireLength);
    plan.m_totalBytes = read.m_image.size();
    plan.m_commandBytes = kKinds1And3Commands;
    // One acknowledgement per block comes on top of the 11 command replies. For example, 40 blocks
    // give 51 reply bytes and 51 exchanges, since each reply is awaited in turn.
    plan.m_replyBytes = kKinds1And3Replies + plan.m_unitSizes.size();
    plan.m_exchanges = plan.m_replyBytes;
    plan.m_waitMs = kEndingWaitsMs;
    plan.m_waitNote = QStringLiteral("1000 ms and 2000 ms at the end");
    // For example, 40 blocks at kind 3 add 20000 ms of write pauses to the 3000 ms ending, all at
    // 1200 baud.
    if (soltrax) {
        plan.m_baudRate = kSoltraxBaudRate;
        plan.m_waitMs += kSoltraxWritePauseMs * plan.m_unitSizes.size();
        plan.m_waitNote = QStringLiteral("500 ms after each block write, ") + plan.m_waitNote;
    }
    plan.m_ok = true;
    return plan;
}

UpdatePlan UpdatePlanner::PlanProgramCard(const QString &path)
{
    UpdatePlan plan = startPlan(2, QStringLiteral("Program card"), path, QStringLiteral("record"));
    QFile file(path);
    // A program-card file that cannot be opened is refused with the card procedure's own open
    // text, not the shared read-error text.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return refused(plan, QString::fromLatin1(UpdateProgramCard::kOpenFileFailed));
    const QString refusal = UpdateFileCheck::ProgramCard(path, ProgramCardFile::ScanFile(file));
    if (!refusal.isEmpty())
        return refused(plan, refusal);
    // ScanFile read through the file, so the records are read again from the start.
    if (!file.seek(0))
        return refused(plan, QString::fromLatin1(UpdateProgramCard::kOpenFileFailed));
    ProgramCardFile records(file);
    QByteArray record;
    while (records.NextRecord(record)) {
        plan.m_unitSizes.append(record.size());
        plan.m_totalBytes += record.size();
    }
    // The card sends no command bytes. It answers each record with one byte, so there are as many
    // replies and exchanges as records.
    plan.m_replyBytes = plan.m_unitSizes.size();
    plan.m_exchanges = plan.m_replyBytes;
    // For example, 200 records give 200 × 10 + 3000 = 5000 ms of waits.
    plan.m_waitMs = kProgramCardPauseMs * plan.m_unitSizes.size() + kEndingWaitsMs;
    plan.m_waitNote = QStringLiteral("10 ms after each record, 1000 ms and 2000 ms at the end");
    plan.m_ok = true;
    return plan;
}

UpdatePlan UpdatePlanner::PlanKind4(const QString &path)
{
    UpdatePlan plan = startPlan(4, QStringLiteral("ESC model MIRDA"), path, QStringLiteral("record"));
    if (!PlanRecords(path, UpdateFileCheck::kEchoedRecordLimit, plan))
        return plan;
    plan.m_commandBytes = kKind4Commands;
    plan.m_replyBytes = kKind4Replies + plan.m_unitSizes.size();
    // For example, 100 records give 9 + 100 = 109 reply bytes and 110 exchanges, since the drained
    // answers to the first three 0xD6 count as one.
    plan.m_exchanges = kDrainExchanges + plan.m_replyBytes;
    plan.m_waitMs = kDrainWaitMs + kEndingWaitsMs;
    plan.m_waitNote = drainNote() + QStringLiteral("1000 ms and 2000 ms at the end");
    plan.m_ok = true;
    return plan;
}

UpdatePlan UpdatePlanner::PlanExpansion(const QString &path)
{
    UpdatePlan plan = startPlan(5, QStringLiteral("Expansion unit"), path, QStringLiteral("record"));
    if (!PlanRecords(path, UpdateFileCheck::kNoRecordLimit, plan))
        return plan;
    plan.m_commandBytes = kExpansionEntryCommands;
    // The expansion unit's entry has two answered commands, then one answer per record. It has no
    // closing commands.
    plan.m_replyBytes = kExpansionEntryReplies + plan.m_unitSizes.size();
    plan.m_exchanges = kDrainExchanges + plan.m_replyBytes;
    plan.m_waitMs = kDrainWaitMs + kEndingWaitsMs;
    plan.m_waitNote = drainNote() + QStringLiteral("1000 ms and 2000 ms at the end");
    plan.m_ok = true;
    return plan;
}
