#pragma once

#include "sim/DeviceModel.h"

#include <QByteArray>

// A device behind the maker's adaptor (kinds 1, 3 and 4), as the connection
// monitor sees it: it answers its poll and the version command. It hears the
// host only at its own line speed. Wrap it in AdaptorEcho for the echo.
// Kinds1And3Model and Kind4Model add the devices' boot loaders.
class AdaptorDeviceModel : public DeviceModel
{
public:
    explicit AdaptorDeviceModel(int kind);

    void onByte(quint8 byte, DeviceLink &link) override;
    void onLineSettings(quint32 baudRate) override;

    void setSilent(bool silent) { m_silent = silent; }
    // Answers the next n polls with a byte the host must not accept.
    void setWrongReplies(int n) { m_wrongReplies = n; }
    void setVersion(const QByteArray &sevenBytes) { m_version = sevenBytes; }
    // Sends one byte less of the version than the host asks for.
    void setShortVersion(bool shortVersion) { m_shortVersion = shortVersion; }

    int polls() const { return m_polls; }

protected:
    // Silent devices and devices spoken to at another line speed hear nothing.
    bool hearsHost() const { return !m_silent && m_lineBaud == m_ownBaud; }

private:
    void answerPoll(DeviceLink &link);

    int m_kind;
    quint32 m_ownBaud;
    quint32 m_lineBaud;
    bool m_silent = false;
    int m_wrongReplies = 0;
    bool m_shortVersion = false;
    int m_polls = 0;
    QByteArray m_version;
};
