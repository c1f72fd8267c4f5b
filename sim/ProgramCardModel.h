#pragma once

#include "sim/DeviceModel.h"
#include "sim/RecordReplies.h"

#include <QByteArray>

// The program card. Everything it takes is a packet: a 2-byte little-endian
// count and that many bytes. It acknowledges its probe packet with 0x01 and
// every other packet, an update record, as RecordReplies says.
class ProgramCardModel : public DeviceModel
{
public:
    static constexpr quint8 kAck = 0x01;
    static QByteArray probePacket();

    void onByte(quint8 byte, DeviceLink &link) override;

    void setAnswersProbe(bool answers) { m_answersProbe = answers; }
    RecordReplies &records() { return m_records; }
    const RecordReplies &records() const { return m_records; }

private:
    void onPacket(DeviceLink &link);

    RecordReplies m_records;
    QByteArray m_packet;
    quint64 m_lastByteAt = 0;
    bool m_answersProbe = true;
};
