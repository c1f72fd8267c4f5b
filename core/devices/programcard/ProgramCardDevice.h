#pragma once

#include "core/devices/DeviceKind.h"

#include <QByteArray>

// The program card's protocol (kind 2): a USB device of its own, no echo,
// probed with a 6-byte packet and updated from a program-card file record by
// record. It has no version to read. While it does not answer, the probe
// tries the other line speed every third tick.
class ProgramCardDevice : public DeviceKind
{
public:
    static constexpr const char *kFilter =
        "Update Files (*.upd)|*.upd | font Files (*.fnt)|*.fnt| all file  (*.*)|*.*||";
    static constexpr const char *kPattern = "*.upd";
    static constexpr const char *kOpenFileFailed = "Open File Faild";
    // How long the probe waits for the card's answer.
    static constexpr quint32 kProbeReplyWaitMs = 500;

    explicit ProgramCardDevice(const KindIdentity &identity);

    // The probe: a 2-byte little-endian count of what follows, the command
    // 0x01 0x12 and its CRC-16/XMODEM, high byte first.
    static QByteArray buildProbePacket();

    void probe(ProbeContext &context) const override;
    bool readsVersion() const override { return false; }
    QString versionText(const quint8 reply[7]) const override;
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::ProgramCard; }
    PreparedTransfer prepareTransfer(const QString &path) const override;
    void runUpdate(const UpdateContext &context) const override;
    UpdatePlan planTransfer(const PreparedTransfer &transfer) const override;

private:
    void countMisses(ProbeContext &context) const;

    const QByteArray m_probePacket;
};
