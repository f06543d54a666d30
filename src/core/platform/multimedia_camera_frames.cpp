/*
 * Builds a capture chain for the default camera in start() and takes it down in stop(), handing on
 * the frames that convert to an image. A set m_camera marks the chain as built: start() does
 * nothing while it is set and stop() does nothing while it is not. A camera error leaves it set,
 * so a new attempt needs stop() first. A missing camera and later errors both reach the listener
 * through failed().
 */
#include "core/platform/multimedia_camera_frames.h"

#include <QCamera>
#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace orvella {

Q_LOGGING_CATEGORY(lcCamera, "orvella.camera")

MultimediaCameraFrames::MultimediaCameraFrames(QObject* parent)
    : CameraFrames(parent)
{
}

MultimediaCameraFrames::~MultimediaCameraFrames()
{
    stop();
}

bool MultimediaCameraFrames::isAvailable() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

bool MultimediaCameraFrames::isActive() const
{
    return m_camera && m_camera->isActive();
}

void MultimediaCameraFrames::start()
{
    if (m_camera)
        return;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        qCWarning(lcCamera) << "no camera";
        Q_EMIT failed(QStringLiteral("No camera was found."));
        return;
    }
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_camera = std::make_unique<QCamera>(device);
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &MultimediaCameraFrames::onFrame);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString& text) {
        if (error == QCamera::NoError)
            return;
        qCWarning(lcCamera) << "camera error:" << text;
        Q_EMIT failed(text.isEmpty() ? QStringLiteral("The camera stopped working.") : text);
    });
    m_camera->start();
}

void MultimediaCameraFrames::stop()
{
    if (!m_camera)
        return;
    m_camera->stop();
    // Cut before the session is taken apart, so that a frame change set off by the detaching does
    // not reach onFrame().
    if (m_sink)
        disconnect(m_sink.get(), nullptr, this, nullptr);
    m_session->setCamera(nullptr);
    m_session->setVideoSink(nullptr);
    m_camera.reset();
    m_sink.reset();
    m_session.reset();
}

void MultimediaCameraFrames::onFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    const QImage image = frame.toImage();
    // A failed conversion gives a null image; that frame is dropped without a report.
    if (!image.isNull())
        Q_EMIT frameReady(image);
}

} // namespace orvella
