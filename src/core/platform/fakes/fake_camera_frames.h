#pragma once

#include "core/platform/camera_frames.h"

namespace orvella::fakes {

// A camera that a test feeds by hand. Frames reach listeners only while started.
class FakeCameraFrames final : public CameraFrames
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeCameraFrames)
public:
    using CameraFrames::CameraFrames;

    bool isAvailable() const override { return available; }
    bool isActive() const override { return m_active; }
    void start() override;
    void stop() override;

    // Emits frameReady(frame) when active; returns whether it was delivered.
    bool feed(const QImage& frame);
    // Reports a camera failure, as a broken or refused camera does.
    void fail(const QString& message);

    bool available = true;
    int startCount = 0;
    int stopCount = 0;

private:
    bool m_active = false;
};

} // namespace orvella::fakes
