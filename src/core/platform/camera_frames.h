#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace orvella {

// A source of camera frames for the barcode scanner.
class CameraFrames : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // False where the machine has no camera.
    virtual bool isAvailable() const = 0;
    virtual bool isActive() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
Q_SIGNALS:
    void frameReady(const QImage& frame);
    // The camera cannot be used (no device, refused, gone): message says why.
    void failed(const QString& message);
};

} // namespace orvella
