#pragma once

#include "sim/DeviceModel.h"

#include <memory>

// The maker's USB adaptor: every byte the host sends comes straight back as an
// echo before the device behind it sees it. The echo comes at once; the
// device's answers come after its own reply delay, so the two arrive apart.
class AdaptorEcho : public DeviceModel
{
public:
    explicit AdaptorEcho(std::unique_ptr<DeviceModel> device);

    void onByte(quint8 byte, DeviceLink &link) override;
    void onLineSettings(quint32 baudRate) override;
    // The delay is the device's; the adaptor echoes at once.
    void setReplyDelay(quint32 ms) override;

    // Stops echoing, as a broken adaptor would.
    void setSilent(bool silent) { m_silent = silent; }
    DeviceModel *device() const { return m_device.get(); }

private:
    std::unique_ptr<DeviceModel> m_device;
    bool m_silent = false;
};
