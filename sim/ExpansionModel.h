#pragma once

#include "sim/DeviceModel.h"
#include "sim/RecordReplies.h"

#include <QByteArray>
#include <QMap>

#include <optional>

struct KindIdentity;

// The expansion unit, behind its USB-to-UART bridge: it hears the host only
// at the speed of the identity it is made with. It answers its probe 0xD5 with
// 0x26 and 0xD7 with its 7-byte version; 0xD6 (answered 0xD7) arms its loader
// and 0x31 (answered 0x01) starts it. The loader then takes Intel HEX records
// in binary, ':' first, acknowledges each intact one as RecordReplies says and
// answers a record with a wrong checksum 0x00. A byte other than ':' between
// records is a command again.
// What is known of the unit allows two readings of its 0xD6: it answers every
// one (the default), or only the fourth in a row, the first three merely
// waking it.
class ExpansionModel : public DeviceModel
{
public:
    static constexpr quint8 kAck = 0x01;
    static constexpr quint8 kBadRecord = 0x00;
    static QByteArray defaultVersion();

    enum class EntryAnswers { EveryD6, FourthD6InARow };

    explicit ExpansionModel(const KindIdentity &identity);

    void onByte(quint8 byte, DeviceLink &link) override;

    void setVersion(const QByteArray &version);
    // Answers command with reply from now on; an empty reply makes it silent.
    void setCommandReply(quint8 command, const QByteArray &reply);
    void setEntryAnswers(EntryAnswers answers) { m_entryAnswers = answers; }
    // Answers 0xD6 this long after it arrived, as a unit busy arming its
    // loader would, while the other commands keep the reply delay; answers
    // still leave in the order their commands came.
    void setEntryDelay(quint32 ms) { m_entryDelayMs = ms; }
    RecordReplies &records() { return m_records; }
    const RecordReplies &records() const { return m_records; }
    // How often 0x31 started the loader.
    int loaderStarts() const { return m_loaderStarts; }
    // Every command byte received outside a record, in order.
    const QByteArray &commands() const { return m_commands; }

private:
    enum class Mode { Commands, Armed, Loading };

    void onCommand(quint8 byte, DeviceLink &link);
    void onRecordByte(quint8 byte, DeviceLink &link);

    RecordReplies m_records;
    EntryAnswers m_entryAnswers = EntryAnswers::EveryD6;
    std::optional<quint32> m_entryDelayMs;
    int m_armsInARow = 0;
    QMap<quint8, QByteArray> m_replies;
    Mode m_mode = Mode::Commands;
    QByteArray m_record;
    quint64 m_lastByteAt = 0;
    int m_loaderStarts = 0;
    QByteArray m_commands;
};
