#pragma once

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QElapsedTimer;
class QLineEdit;
class QTimer;
class QVBoxLayout;
class QVariantAnimation;

namespace orvella {

class BarcodeFrameReader;
class CameraFrames;

// The camera scanner: a black card titled "Scan Barcode" with a close button
// ("scannerCloseButton") over a 300 x 300 live view with a moving red scan line. The first
// code read from the camera goes to `onScanned` once (and out through scanned()), then the
// camera stops and finished() asks the dialog around it to close. Frames are read on a worker
// thread, the latest one only. The camera runs while the scanner is shown: hidden (the window
// minimised) it stops, shown again it starts again.
//
// Where the machine has no camera, or the camera fails (an error, or no picture within
// kFirstFrameTimeout), the view gives way to a note ("scannerNoCamera" or "scannerCameraError")
// and a field ("scannerManualCode", confirmed with Enter or "scannerManualSubmit") for typing
// the code, which is handed over the same way.
class BarcodeScannerWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarcodeScannerWidget)
public:
    // `camera` may be null (no camera service): the typed-code form is shown.
    static constexpr int kFirstFrameTimeoutMs = 6000;

    BarcodeScannerWidget(CameraFrames* camera, std::function<void(const QString&)> onScanned,
                         QWidget* parent = nullptr);
    ~BarcodeScannerWidget() override;

    bool hasCamera() const;
    // How long the camera may take to send its first picture (tests shorten it).
    void setFirstFrameTimeout(int ms);
    // Where the scan line's top edge is now, in viewfinder pixels.
    qreal scanLinePosition() const { return _scanLine; }
    QImage lastFrame() const { return _frame; }

Q_SIGNALS:
    void scanned(const QString& code);
    // The scanner is done: a code was handed over (code set) or the user closed it.
    void finished(const std::optional<QString>& code);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Viewfinder;

    void onFrame(const QImage& frame);
    void deliver(const QString& code);
    void startCamera();
    void stopCamera();
    void onCameraFailed(const QString& message);
    // The note and the field for a typed code, in place of the live view.
    void showTypedCodeForm(const QString& noteName, const QString& note);

    QPointer<CameraFrames> _camera;
    std::function<void(const QString&)> _onScanned;
    bool _delivered = false;
    bool _cameraFailed = false;
    QImage _frame;
    qreal _scanLine = 50;
    QWidget* _card = nullptr;
    QVBoxLayout* _column = nullptr;
    Viewfinder* _viewfinder = nullptr;
    QLineEdit* _manualCode = nullptr;
    QVariantAnimation* _animation = nullptr;
    QTimer* _firstFrameWatch = nullptr;
    BarcodeFrameReader* _reader = nullptr;
};

// Opens the scanner as a dialog over `context`'s window. `onScanned` runs once with the code,
// just before the dialog closes; it must not close the dialog itself. Completes with the
// code, or nothing when the dialog was closed without one.
QCoro::Task<std::optional<QString>> showBarcodeScanner(
    QWidget* context, CameraFrames* camera, std::function<void(const QString&)> onScanned = {});

} // namespace orvella
