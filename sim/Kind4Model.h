#pragma once

#include "sim/AdaptorDeviceModel.h"

#include <QByteArray>

// A device that speaks kind 4's protocol, with its boot loader, at the speed
// of the identity it is made with. Outside an update it answers the
// monitor's poll 0xD6 with 0xD7 and the version command 0xD7. 0x39 (answered
// 0x61) arms the loader and 0x31 (answered 0x01) starts it. The loader then
// takes Intel HEX records in binary, ':' first, and answers each complete one
// as units() says; what it answers does not matter to the host. A 0xD6
// where a record would start ends the transfer: it is answered with the
// closing reply, as is every 0xD6 until another command restarts the device's
// firmware. Wrap it in AdaptorEcho.
class Kind4Model : public AdaptorDeviceModel
{
public:
    static constexpr quint8 kRecordAnswer = 0x01;
    static QByteArray defaultClosingReply();

    explicit Kind4Model(const KindIdentity &identity);

    // The byte each record is answered with.
    void setRecordAnswer(quint8 answer) { m_recordAnswer = answer; }
    // Faults of the records, and every record received.
    RecordReplies &records() { return units(); }
    const RecordReplies &records() const { return units(); }

private:
    bool startsUnit(quint8 byte) const override;
    bool isWhole(const QByteArray &record) const override;
    void answerUnit(const QByteArray &record, DeviceLink &link) override;
    bool isLoaderCommand(quint8 byte) const override;
    bool actOnLoaderCommand(quint8 byte, DeviceLink &link) override;

    quint8 m_recordAnswer = kRecordAnswer;
};
