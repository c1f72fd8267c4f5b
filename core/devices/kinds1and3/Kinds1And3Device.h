#pragma once

#include "core/devices/DeviceKind.h"

// The protocol of kind 1, the model VEX1, and kind 3, the ESC model SOLTRAX:
// reached through the maker's echoing adaptor, probed with 0xD4, updated from
// a hex image file block by block. Kind 3's port runs at 1,200 baud, and each
// of its block writes is held for 500 ms before the echo is read.
class Kinds1And3Device : public DeviceKind
{
public:
    // What sets the two models apart besides their identities.
    struct Model {
        const char *filter;
        const char *pattern;
        bool writePause;
        QString (*versionText)(const quint8 reply[7]);
    };

    static Model vex1();
    static Model soltrax();

    Kinds1And3Device(const KindIdentity &identity, const Model &model);

    void probe(ProbeContext &context) const override;
    QString versionText(const quint8 reply[7]) const override;
    UpdateFileFormat fileFormat() const override { return UpdateFileFormat::HexImage; }
    PreparedTransfer prepareTransfer(const QString &path) const override;
    void runUpdate(const UpdateContext &context) const override;
    UpdatePlan planTransfer(const PreparedTransfer &transfer) const override;

    QString fileFilter() const { return QString::fromLatin1(m_model.filter); }
    QString filePattern() const { return QString::fromLatin1(m_model.pattern); }
    bool holdsBlockWrites() const { return m_model.writePause; }

private:
    Model m_model;
};
