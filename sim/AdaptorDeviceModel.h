#pragma once

#include "sim/CommandReplies.h"
#include "sim/DeviceModel.h"
#include "sim/RecordReplies.h"

#include <QByteArray>

struct KindIdentity;

// A device behind the maker's adaptor, as the connection monitor sees it, and
// the start every boot loader of these devices shares: it answers its poll
// and the version command; its loader takes one-byte commands, then units (a
// block or a record) one after another, then closing commands. It hears the
// host only at its own line speed, its kind's. Wrap it in AdaptorEcho for the
// echo. Kinds1And3Model and Kind4Model are the two loaders.
class AdaptorDeviceModel : public DeviceModel
{
public:
    // What the device's firmware answers outside an update.
    struct Firmware {
        quint8 poll;
        QByteArray pollAnswer;
        // What it answers its poll with while it is set to answer wrongly.
        QByteArray wrongPollAnswer;
        QByteArray version;
    };

    void onByte(quint8 byte, DeviceLink &link) final;

    void setSilent(bool silent) { m_silent = silent; }
    // Answers the next n polls with a byte the host must not accept.
    void setWrongReplies(int n) { m_wrongReplies = n; }
    void setVersion(const QByteArray &sevenBytes) { m_firmware.version = sevenBytes; }
    // Sends one byte less of the version than the host asks for.
    void setShortVersion(bool shortVersion) { m_shortVersion = shortVersion; }
    // The answer to each closing command; empty: none.
    void setClosingReply(const QByteArray &reply) { m_closingReply = reply; }

    // Faults of the loader's entry and closing commands.
    CommandReplies &commands() { return m_commands; }
    const CommandReplies &commands() const { return m_commands; }
    // Faults of the loader's units, and every unit received.
    RecordReplies &units() { return m_units; }
    const RecordReplies &units() const { return m_units; }

    int polls() const { return m_polls; }

protected:
    // Where the loader stands: the firmware runs until the entry commands
    // make the loader ready; it then loads units until a closing command,
    // and answers closing commands until another command restarts the firmware.
    enum class Mode { Firmware, Entering, Ready, Loading, Closing };

    // Hears the host at the identity's speed.
    AdaptorDeviceModel(const KindIdentity &identity, const Firmware &firmware, const QByteArray &closingReply);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    const QByteArray &closingReply() const { return m_closingReply; }

private:
    // Whether byte, while the loader loads and no unit is under way, starts a unit.
    virtual bool startsUnit(quint8 byte) const = 0;
    // Whether the unit received so far is whole.
    virtual bool isWhole(const QByteArray &unit) const = 0;
    virtual void answerUnit(const QByteArray &unit, DeviceLink &link) = 0;
    // Whether the loader takes byte as one of its commands in the mode it is in.
    virtual bool isLoaderCommand(quint8 byte) const = 0;
    // Acts on a loader command that no fault took; false when the command is
    // the firmware's after all, for the firmware to answer.
    virtual bool actOnLoaderCommand(quint8 byte, DeviceLink &link) = 0;

    // The part of the unit received so far, for the byte arriving now: a
    // pause of 100 ms inside a unit drops the part.
    QByteArray &unitSoFar(DeviceLink &link);
    void onUnitByte(QByteArray &unit, quint8 byte, DeviceLink &link);
    bool onLoaderCommand(quint8 byte, DeviceLink &link);
    void answerFirmware(quint8 byte, DeviceLink &link);
    void answerPoll(DeviceLink &link);

    Firmware m_firmware;
    bool m_silent = false;
    int m_wrongReplies = 0;
    bool m_shortVersion = false;
    int m_polls = 0;
    CommandReplies m_commands;
    RecordReplies m_units;
    Mode m_mode = Mode::Firmware;
    QByteArray m_closingReply;
    QByteArray m_unit;
    quint64 m_lastByteAt = 0;
};
