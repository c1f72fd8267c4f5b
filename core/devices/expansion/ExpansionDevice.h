#pragma once

#include "core/devices/DeviceKind.h"

// The expansion unit's protocol (kind 5): a USB device with its own
// USB-to-UART bridge, no echo, probed with 0xD5, updated from a hex record
// file line by line.
class ExpansionDevice : public DeviceKind
{
public:
    static constexpr const char *kFilter = "config Files (*.*)|*.*";
    static constexpr const char *kPattern = "*.*";

    explicit ExpansionDevice(const KindIdentity &identity);

    void probe(ProbeContext &context) const override;
    QString versionText(const quint8 reply[7]) const override;
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::HexRecords; }
    PreparedTransfer prepareTransfer(const QString &path) const override;
    void runUpdate(const UpdateContext &context) const override;
    UpdatePlan planTransfer(const PreparedTransfer &transfer) const override;
};
