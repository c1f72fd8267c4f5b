#pragma once

#include "UpdateRig.h"

#include "sim/RecordReplies.h"
#include "sim/SimDeviceFactory.h"

#include <QByteArray>
#include <QList>

class DeviceKind;

// A connected device of one kind on virtual time, ready for its update: the
// model lumetra-sim plays for the kind (behind the maker's echoing adaptor
// where the kind echoes), the session set up as choosing the kind sets it,
// and an update file of the kind's format chosen in the dialog.
struct KindBench {
    // The protocol a kind speaks, which says what its update sends.
    enum class Protocol { Kinds1And3, ProgramCard, Kind4, Expansion };
    static Protocol protocolOf(const DeviceKind &kind);
    static Protocol protocolOf(int kind);

    // A file of each format and the units its device receives from it.
    static const QByteArray kImageFile;      // kinds 1 and 3: two blocks
    static const QByteArray kRecordFile;     // kinds 4 and 5: three records
    static const QByteArray kCardFile;       // kind 2: three records
    static QByteArray fileOf(const DeviceKind &kind);
    static QByteArray fileOf(int kind);
    static QList<QByteArray> unitsOf(const DeviceKind &kind);
    static QList<QByteArray> unitsOf(int kind);

    // The registered kind of that number.
    explicit KindBench(int kind);
    explicit KindBench(const DeviceKind &kind);

    void run();
    // The device itself, behind the adaptor where there is one, as its model type.
    template <typename Model>
    Model &device() const
    {
        return *static_cast<Model *>(m_device.device);
    }
    // The units (blocks or records) the device received and accepted.
    RecordReplies &units() const { return *m_device.units; }
    DeviceModel &model() const { return *m_device.model; }

    const DeviceKind &m_kind;
    SimDevice m_device;
    UpdateRig m_rig;
    QString m_path;
};
