#pragma once

#include "sim/AdaptorDeviceModel.h"

#include <QByteArray>

// A device that speaks the protocol of kinds 1 and 3, with its boot loader, at
// the speed of the identity it is made with. Outside an update it answers
// the monitor's poll 0xD4 and the version command 0xD7. 0xD6 wakes the loader
// and is answered 0xD7; once awake, 0xD7 is answered 0xD8, and the next 0xD6
// (answered 0xD7) opens the transfer. The loader then takes image blocks, a
// 2-byte big-endian length and that many bytes, and answers each as
// units() says (0x11: accepted). A 0xD4 where a block would start ends
// the transfer: it is answered with the closing reply, as is every 0xD4 until
// another command restarts the device's firmware. Wrap it in AdaptorEcho.
class Kinds1And3Model : public AdaptorDeviceModel
{
public:
    static constexpr quint8 kAck = 0x11;
    static constexpr quint8 kCrcError = 0x12;
    static QByteArray defaultClosingReply();
    // What the ESC model SOLTRAX answers the version command with.
    static QByteArray defaultVersion();
    // What the model VEX1 answers it with, for its own version text.
    static QByteArray vex1Version();

    explicit Kinds1And3Model(const KindIdentity &identity, const QByteArray &version = defaultVersion());

    // Faults of the blocks, and every block received.
    RecordReplies &blocks() { return units(); }
    const RecordReplies &blocks() const { return units(); }

private:
    bool startsUnit(quint8 byte) const override;
    bool isWhole(const QByteArray &block) const override;
    void answerUnit(const QByteArray &block, DeviceLink &link) override;
    bool isLoaderCommand(quint8 byte) const override;
    bool actOnLoaderCommand(quint8 byte, DeviceLink &link) override;
};
