#pragma once

#include "core/update/PreparedTransfer.h"
#include "core/update/UpdatePlan.h"
#include "core/update/UpdateSteps.h"

#include <array>

class Kind4Device;

// Sends a hex record file to the device of kind 4 through the maker's
// echoing adaptor: an entry sequence of three commands, then the file one
// record per line, each answered by any one byte, then six closing commands.
// Unlike the other procedures it leaves the monitor's timer alone: the link
// thread serves no tick while it runs.
class Kind4Update
{
public:
    // Missing answers the whole transfer gets over: the next one ends it.
    static constexpr int kMaxResends = 4;
    // 0xD6 goes out three times unanswered before the entry commands.
    static constexpr int kPlainEntrySends = 3;

    struct EntryCommand {
        quint8 m_command;
        quint8 m_reply;
        const char *m_failure;
    };
    static constexpr std::array<EntryCommand, 3> kEntryCommands{{
        {0xD6, 0xD7, "Update Error: TX=0xd6, TX Timeover!"},
        {0x39, 0x61, "Update Error: TX=0x39, TX Timeover!"},
        {0x31, 0x01, "Update Error: TX=0x31, TX Timeover!"},
    }};

    Kind4Update(const UpdateContext &context, const Kind4Device &device);

    void run();

    // The dry run: the commands, replies and waits of a transfer whose
    // records are all answered, added to a plan of the transfer's records.
    static UpdatePlan plan(UpdatePlan plan);

private:
    bool entrySequence();
    bool sendRecord(const QByteArray &record, int &resends);
    bool fail(UpdateFailure::Cause cause);

    UpdateSteps m_steps;
    const Kind4Device &m_device;
};
