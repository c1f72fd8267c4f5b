#pragma once

#include "core/update/HexImageBlocks.h"
#include "core/update/UpdateProcedure.h"
#include "core/update/UpdateSteps.h"

#include <QByteArray>
#include <QVector>

#include <array>

// Sends a hex image file to a device of kind 1 (model VEX1) or kind 3 (ESC
// model SOLTRAX) through the maker's echoing adaptor: an entry sequence of
// one-byte commands, then the image block by block, each acknowledged with
// 0x11, then six closing commands. Kind 3's port runs at 1,200 baud, and each
// block write is held for 500 ms before its echo is read.
class UpdateKinds1And3 : public UpdateProcedure
{
public:
    static constexpr const char *kFilterKind1 = "config Files (*.pkc)|*.pkc";
    static constexpr const char *kPatternKind1 = "*.pkc";
    static constexpr const char *kFilterKind3 = "config Files (*.lmt)|*.lmt";
    static constexpr const char *kPatternKind3 = "*.lmt";
    static constexpr quint8 kAck = 0x11;
    static constexpr quint8 kCrcError = 0x12;
    // A block that is not accepted goes out again, four times in all.
    static constexpr int kMaxSends = 4;
    // The reply waits of the entry commands' tries after the first.
    static constexpr std::array<quint32, 6> kRetryWaitsMs{1500, 2000, 500, 2000, 500, 500};

    // deviceKind: 1 or 3.
    UpdateKinds1And3(const UpdateContext &context, int deviceKind);

    void Run() override;

private:
    bool ReadSendableImage(const QString &path);
    bool EntrySequence();
    bool Handshake(quint8 command, quint8 expected, quint32 firstWaitMs, const char *sendFailed, const char *noReply);
    bool SendBlock(const HexImageBlocks::Block &block, int sent);
    void CloseDevice();
    bool Fail();

    UpdateSteps m_steps;
    int m_kind;
    QByteArray m_image;
    QVector<HexImageBlocks::Block> m_blocks;
};
