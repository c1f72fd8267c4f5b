#pragma once

#include "core/update/PreparedTransfer.h"
#include "core/update/UpdatePlan.h"
#include "core/update/UpdateSteps.h"

#include <array>

class Kinds1And3Device;

// Sends a hex image to a device of kind 1 or 3 through the maker's echoing
// adaptor: an entry sequence of one-byte commands, then the image block by
// block, each acknowledged with 0x11, then six closing commands.
class Kinds1And3Update
{
public:
    static constexpr quint8 kAck = 0x11;
    static constexpr quint8 kCrcError = 0x12;
    // A block that is not accepted goes out again, four times in all.
    static constexpr int kMaxSends = 4;
    // 0xD6 wakes the device three times; then 0xD7 and 0xD6 until answered.
    static constexpr int kWakes = 3;
    static constexpr int kHandshakes = 2;
    // The reply waits of the entry commands' tries after the first.
    static constexpr std::array<quint32, 6> kRetryWaitsMs{1500, 2000, 500, 2000, 500, 500};

    Kinds1And3Update(const UpdateContext &context, const Kinds1And3Device &device);

    void run();

    // The dry run: the commands, replies and waits of a transfer that goes
    // through at the first try, added to a plan of the transfer's blocks.
    static UpdatePlan plan(UpdatePlan plan, bool writePause);

private:
    bool entrySequence();
    bool handshake(quint8 command, quint8 expected, quint32 firstWaitMs, const char *sendFailed, const char *noReply);
    bool sendBlock(const QByteArray &block, qint64 sent);
    void closeDevice();
    bool fail(UpdateFailure::Cause cause);
    bool failEntry(UpdateFailure::Cause cause);

    UpdateSteps m_steps;
    const Kinds1And3Device &m_device;
    PreparedTransfer m_transfer;
};
