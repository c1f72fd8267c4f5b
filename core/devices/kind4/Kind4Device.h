#pragma once

#include "core/devices/DeviceKind.h"

// The protocol of kind 4, the ESC model MIRDA: reached through the maker's
// echoing adaptor, probed with 0xD6, updated from a hex record file line by
// line. A kind that speaks it at another speed or behind another USB device
// is one more identity.
class Kind4Device : public DeviceKind
{
public:
    static constexpr const char *kFilter = "config Files (*.lmt)|*.lmt";
    static constexpr const char *kPattern = "*.lmt";

    explicit Kind4Device(const KindIdentity &identity);

    void probe(ProbeContext &context) const override;
    QString versionText(const quint8 reply[7]) const override;
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::HexRecords; }
    PreparedTransfer prepareTransfer(const QString &path) const override;
    void runUpdate(const UpdateContext &context) const override;
    UpdatePlan planTransfer(const PreparedTransfer &transfer) const override;
};
