#pragma once

#include "sim/CommandReplies.h"
#include "sim/DeviceModel.h"

#include <QByteArray>

struct KindIdentity;

// A device behind the maker's adaptor, as the connection monitor sees it: it
// answers its poll and the version command. It hears the host only at its
// own line speed, its kind's. Wrap it in AdaptorEcho for the echo.
// Kinds1And3Model and Kind4Model add the devices' boot loaders.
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

    AdaptorDeviceModel(const KindIdentity &identity, const Firmware &firmware);

    void onByte(quint8 byte, DeviceLink &link) override;
    void onLineSettings(quint32 baudRate) override;

    void setSilent(bool silent) { m_silent = silent; }
    // Answers the next n polls with a byte the host must not accept.
    void setWrongReplies(int n) { m_wrongReplies = n; }
    void setVersion(const QByteArray &sevenBytes) { m_firmware.version = sevenBytes; }
    // Sends one byte less of the version than the host asks for.
    void setShortVersion(bool shortVersion) { m_shortVersion = shortVersion; }

    // Faults of the loader's entry and closing commands.
    CommandReplies &commands() { return m_commands; }
    const CommandReplies &commands() const { return m_commands; }

    int polls() const { return m_polls; }

protected:
    // Silent devices and devices spoken to at another line speed hear nothing.
    bool hearsHost() const { return !m_silent && m_lineBaud == m_ownBaud; }
    // The part of a loader's unit (a block or a record) received so far, for
    // the byte arriving now: a pause of 100 ms inside a unit drops the part.
    QByteArray &unitSoFar(DeviceLink &link);
    // Takes a loader command; true when a fault of commands() took it, so
    // the loader must not act on it.
    bool faultTakes(quint8 command, DeviceLink &link);

private:
    void answerPoll(DeviceLink &link);

    quint32 m_ownBaud;
    quint32 m_lineBaud;
    Firmware m_firmware;
    bool m_silent = false;
    int m_wrongReplies = 0;
    bool m_shortVersion = false;
    int m_polls = 0;
    CommandReplies m_commands;
    QByteArray m_unit;
    quint64 m_lastByteAt = 0;
};
