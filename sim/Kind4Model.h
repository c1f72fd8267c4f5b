#pragma once

#include "sim/AdaptorDeviceModel.h"
#include "sim/RecordReplies.h"

#include <QByteArray>

// A device that speaks kind 4's protocol, with its boot loader, at the speed
// of the identity it is made with. Outside an update it answers the
// monitor's poll 0xD6 with 0xD7 and the version command 0xD7. 0x39 (answered
// 0x61) arms the loader and 0x31 (answered 0x01) starts it. The loader then
// takes Intel HEX records in binary, ':' first, and answers each complete one
// as RecordReplies says; what it answers does not matter to the host. A 0xD6
// where a record would start ends the transfer: it is answered with the
// closing reply, as is every 0xD6 until another command restarts the device's
// firmware. Wrap it in AdaptorEcho.
class Kind4Model : public AdaptorDeviceModel
{
public:
    static constexpr quint8 kRecordAnswer = 0x01;
    static QByteArray defaultClosingReply();

    explicit Kind4Model(const KindIdentity &identity);

    void onByte(quint8 byte, DeviceLink &link) override;

    // The byte each record is answered with.
    void setRecordAnswer(quint8 answer) { m_recordAnswer = answer; }
    // The answer to each closing 0xD6; empty: none.
    void setClosingReply(const QByteArray &reply) { m_closingReply = reply; }
    // Faults of the records, and every record received.
    RecordReplies &records() { return m_records; }
    const RecordReplies &records() const { return m_records; }

private:
    enum class Mode { Firmware, Armed, Loading, Closing };

    bool isLoaderCommand(quint8 byte) const;
    bool onLoaderCommand(quint8 byte, DeviceLink &link);
    void onRecordByte(QByteArray &record, quint8 byte, DeviceLink &link);

    RecordReplies m_records;
    Mode m_mode = Mode::Firmware;
    quint8 m_recordAnswer = kRecordAnswer;
    QByteArray m_closingReply;
};
