#pragma once

#include "UpdateRig.h"

#include "sim/DeviceModel.h"
#include "sim/RecordReplies.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

// A connected device of one kind on virtual time, ready for its update: the
// kind's model (behind the maker's echoing adaptor for kinds 1, 3 and 4),
// the session set up as choosing the kind sets it, and an update file of
// the kind's format chosen in the dialog.
struct KindBench {
    // A file of each format and the units its device receives from it.
    static const QByteArray kImageFile;      // kinds 1 and 3: two blocks
    static const QByteArray kRecordFile;     // kinds 4 and 5: three records
    static const QByteArray kCardFile;       // kind 2: three records
    static QByteArray fileOf(int kind);
    static QList<QByteArray> unitsOf(int kind);
    // What may stand between the adaptor and the device.
    using Between = std::function<std::unique_ptr<DeviceModel>(std::unique_ptr<DeviceModel> device)>;
    // The model the wire plays for the kind (behind the adaptor where the
    // kind echoes, with between in front of the device), the device inside
    // it and the keeper of its units.
    static std::unique_ptr<DeviceModel> makeModel(int kind, DeviceModel *&device, RecordReplies *&units,
                                                  const Between &between = {});

    explicit KindBench(int kind);

    void run() { m_rig.runUpdate(m_kind); }
    // The device behind the adaptor, as its model type.
    template <typename Model>
    Model &device() const
    {
        return *static_cast<Model *>(m_device);
    }
    // The units (blocks or records) the device received and accepted.
    RecordReplies &units() const { return *m_units; }

    int m_kind;
    // Set while the model is made.
    DeviceModel *m_device = nullptr;
    RecordReplies *m_units = nullptr;
    std::unique_ptr<DeviceModel> m_model;
    UpdateRig m_rig;
    QString m_path;
};
