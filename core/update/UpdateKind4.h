#pragma once

#include "core/update/UpdateProcedure.h"
#include "core/update/UpdateSteps.h"

class QFile;

// Sends a hex record file to the device of kind 4 (ESC model MIRDA) through
// the maker's echoing adaptor: an entry sequence of three commands, then the
// file line by line, one record per line answered by any one byte, then six
// closing commands. Unlike the other procedures it leaves the monitor's timer
// alone: the link thread serves no tick while it runs.
class UpdateKind4 : public UpdateProcedure
{
public:
    static constexpr const char *kFilter = "config Files (*.lmt)|*.lmt";
    static constexpr const char *kPattern = "*.lmt";
    // Missing answers the whole transfer gets over: the next one ends it.
    static constexpr int kMaxResends = 4;

    explicit UpdateKind4(const UpdateContext &context);

    void Run() override;

private:
    bool CountSendableFile(const QString &path, qint64 &total);
    bool EntrySequence();
    bool Transfer(QFile &file, qint64 total, qint64 &sent);
    bool SendRecord(const QByteArray &record, int &resends);
    bool Fail();

    UpdateSteps m_steps;
};
