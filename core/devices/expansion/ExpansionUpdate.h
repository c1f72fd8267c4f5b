#pragma once

#include "core/update/PreparedTransfer.h"
#include "core/update/UpdatePlan.h"
#include "core/update/UpdateSteps.h"

class ExpansionDevice;

// Sends a hex record file to the expansion unit: an entry sequence, then the
// file one record per line, each acknowledged by the unit with 0x01. A
// record that gets no answer at all starts the whole transfer over, a
// bounded number of times.
class ExpansionUpdate
{
public:
    // The unit gets the file again from its first line on each new start, so
    // one that drops records this often is not going to take the file.
    static constexpr int kMaxNewStarts = 3;
    // 0xD6 goes out three times unanswered before the entry commands, 0xD6
    // and 0x31, whose answers count.
    static constexpr int kPlainEntrySends = 3;
    static constexpr int kEntryExchanges = 2;

    ExpansionUpdate(const UpdateContext &context, const ExpansionDevice &device);

    void run();

    // The dry run: the commands, replies and waits of a transfer whose
    // records are all acknowledged, added to a plan of the transfer's records.
    static UpdatePlan plan(UpdatePlan plan);

private:
    enum class Outcome { Sent, StartOver, Failed };

    bool prepare();
    bool entrySequence();
    // Whether an entry command was answered; the failure ending where not.
    bool entered(UpdateSteps::Exchange exchange);
    Outcome transfer();
    Outcome sendRecord(const QByteArray &record);
    void fail(UpdateFailure::Cause cause);

    UpdateSteps m_steps;
    const ExpansionDevice &m_device;
    PreparedTransfer m_transfer;
};
