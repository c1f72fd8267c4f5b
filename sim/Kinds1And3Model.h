#pragma once

#include "sim/AdaptorDeviceModel.h"
#include "sim/CommandReplies.h"
#include "sim/RecordReplies.h"

#include <QByteArray>

// A device of kind 1 or 3 with its boot loader. Outside an update it answers
// the monitor's poll 0xD4 and the version command 0xD7. 0xD6 wakes the loader
// and is answered 0xD7; once awake, 0xD7 is answered 0xD8, and the next 0xD6
// (answered 0xD7) opens the transfer. The loader then takes image blocks, a
// 2-byte big-endian length and that many bytes, and answers each as
// RecordReplies says (0x11: accepted). A 0xD4 where a block would start ends
// the transfer: it is answered with the closing reply, as is every 0xD4 until
// another command restarts the device's firmware. Wrap it in AdaptorEcho.
class Kinds1And3Model : public AdaptorDeviceModel
{
public:
    static constexpr quint8 kAck = 0x11;
    static constexpr quint8 kCrcError = 0x12;
    static QByteArray defaultClosingReply();

    // kind: 1 (19,200 baud) or 3 (1,200 baud).
    explicit Kinds1And3Model(int kind);

    void onByte(quint8 byte, DeviceLink &link) override;

    // The answer to each closing 0xD4; empty: none.
    void setClosingReply(const QByteArray &reply) { m_closingReply = reply; }
    // Faults of the entry and closing commands (0xD6, 0xD7, 0xD4).
    CommandReplies &commands() { return m_commands; }
    const CommandReplies &commands() const { return m_commands; }
    // Faults of the blocks, and every block received.
    RecordReplies &blocks() { return m_blocks; }
    const RecordReplies &blocks() const { return m_blocks; }

private:
    enum class Mode { Firmware, Awake, Ready, Loading, Closing };

    bool isLoaderCommand(quint8 byte) const;
    bool onLoaderCommand(quint8 byte, DeviceLink &link);
    void onBlockByte(quint8 byte, DeviceLink &link);

    CommandReplies m_commands;
    RecordReplies m_blocks;
    Mode m_mode = Mode::Firmware;
    QByteArray m_block;
    quint64 m_lastByteAt = 0;
    QByteArray m_closingReply;
};
