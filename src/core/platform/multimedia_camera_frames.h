#pragma once

#include "core/platform/camera_frames.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace orvella {

// Frames of the default camera: QCamera into a QVideoSink, each frame handed on as a QImage.
class MultimediaCameraFrames final : public CameraFrames
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MultimediaCameraFrames)
public:
    explicit MultimediaCameraFrames(QObject* parent = nullptr);
    ~MultimediaCameraFrames() override;

    bool isAvailable() const override;
    bool isActive() const override;
    void start() override;
    void stop() override;

private:
    void onFrame(const QVideoFrame& frame);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
};

} // namespace orvella
