/*
 * Shows the live camera picture until a barcode is read, or a field for typing the code when there
 * is no camera or it fails. Frames go from the camera to onFrame(), which keeps them for the
 * viewfinder and hands them to the reader; its codes and typed ones both end in deliver(), which
 * accepts only the first. The camera runs only while the widget is shown: showEvent() starts it,
 * and hiding, closing, failing, delivering and destruction stop it. showBarcodeScanner() wraps the
 * widget in a dialog and returns its result.
 */
#include "core/widgets/barcode_scanner_widget.h"

#include "core/platform/camera_frames.h"
#include "core/ui/endless_animation.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/barcode_decoder.h"
#include "core/widgets/barcode_frame_reader.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvella {

Q_LOGGING_CATEGORY(lcScanner, "orvella.scanner")

namespace wc = widget_colors;

// The 300 x 300 live view, clipped to radius 10, with the scan line on top.
class BarcodeScannerWidget::Viewfinder final : public QWidget
{
public:
    explicit Viewfinder(BarcodeScannerWidget* scanner) : QWidget(scanner), _scanner(scanner)
    {
        setObjectName(QStringLiteral("scannerViewfinder"));
        setFixedSize(300, 300);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        painter.setClipPath(clip);
        painter.fillRect(rect(), QColor(0xFF111111));
        const QImage frame = _scanner->_frame;
        if (!frame.isNull()) {
            // Cover: scale the frame to fill the view and crop what sticks out.
            const QSize scaled = frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            // The offsets centre the scaled frame and turn negative on the side that sticks out: a
            // 640 x 480 frame becomes 400 x 300 and is drawn from x = -50, so 50 pixels are cut
            // off left and right.
            const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                               scaled.width(), scaled.height());
            painter.drawImage(target, frame);
        }
        // Drawn after the frame so that it stays on top, with 10 pixels free at each side of the
        // 300 pixel view.
        painter.fillRect(QRectF(10, _scanner->_scanLine, 280, 2), Qt::red);
    }

private:
    BarcodeScannerWidget* _scanner;
};

BarcodeScannerWidget::BarcodeScannerWidget(CameraFrames* camera,
                                           std::function<void(const QString&)> onScanned,
                                           QWidget* parent)
    : QWidget(parent), _camera(camera), _onScanned(std::move(onScanned))
{
    setObjectName(QStringLiteral("barcodeScanner"));
    auto* card = RoundedCard::alone(this, {0, 0, 0, 0}, Qt::black, 8);
    // Less the 10 pixel margins on both sides, this leaves exactly the 300 pixels the viewfinder
    // needs.
    card->setFixedWidth(320);
    _card = card;
    _column = ui::column(card, {10, 10, 10, 10}, 0);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Scan Barcode"), card);
    title->setFont(wc::font(18));
    title->setStyleSheet(QStringLiteral("color: white;"));
    auto* close = new QToolButton(card);
    close->setObjectName(QStringLiteral("scannerCloseButton"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent;"
                                        " border: none; font-size: 18px; padding: 4px; }"));
    header->addWidget(title, 1);
    header->addWidget(close);
    _column->addLayout(header);
    _column->addSpacing(10);
    connect(close, &QToolButton::clicked, this, [this] {
        stopCamera();
        Q_EMIT finished(std::nullopt);
    });

    // Returning here leaves the viewfinder, animation, reader and timer uncreated, which is why
    // the other methods test those pointers before using them.
    if (!hasCamera()) {
        showTypedCodeForm(QStringLiteral("scannerNoCamera"),
                          QStringLiteral("No camera was found on this computer. Type the code below, or "
                                         "scan it with a barcode scanner into this field."));
        return;
    }
    _viewfinder = new Viewfinder(this);
    _column->addWidget(_viewfinder, 0, Qt::AlignHCenter);
    // The value is read as elapsed milliseconds. 4000 is one full trip down and up, and both 0 and
    // 4000 give position 50, so the line does not jump when the animation starts over.
    _animation = ui::endlessAnimation(this, 0, 4000, 4000, [this](const QVariant& v) {
        _scanLine = barcode_decoder::scanLinePosition(v.toInt());
        _viewfinder->update();
    });
    _reader = new BarcodeFrameReader(this);
    // The reader emits codeFound on its own thread, not on the worker, so deliver() may touch
    // widgets.
    connect(_reader, &BarcodeFrameReader::codeFound, this, &BarcodeScannerWidget::deliver);
    // A camera that never sends a picture is as good as a broken one.
    _firstFrameWatch = new QTimer(this);
    _firstFrameWatch->setSingleShot(true);
    _firstFrameWatch->setInterval(kFirstFrameTimeoutMs);
    // Goes the same way as a failure the camera reports itself, so the user gets the typed form
    // here too.
    connect(_firstFrameWatch, &QTimer::timeout, this,
            [this] { onCameraFailed(QStringLiteral("The camera sends no picture.")); });
}

BarcodeScannerWidget::~BarcodeScannerWidget()
{
    // No camera stays open once the scanner is gone.
    stopCamera();
}

bool BarcodeScannerWidget::hasCamera() const
{
    return _camera && _camera->isAvailable();
}

// Does nothing when the widget was built without a camera, as there is no timer then.
void BarcodeScannerWidget::setFirstFrameTimeout(int ms)
{
    if (_firstFrameWatch)
        _firstFrameWatch->setInterval(ms);
}

// Adds the form at the end of the card's column. It is called from the constructor, before the
// widget is shown, and from onCameraFailed(), when it may already be on screen.
void BarcodeScannerWidget::showTypedCodeForm(const QString& noteName, const QString& noteText)
{
    auto* note = new QLabel(noteText, _card);
    note->setObjectName(noteName);
    note->setWordWrap(true);
    note->setFont(wc::font(14));
    note->setStyleSheet(QStringLiteral("color: white;"));
    _column->addWidget(note);
    _column->addSpacing(12);
    _manualCode = new QLineEdit(_card);
    _manualCode->setObjectName(QStringLiteral("scannerManualCode"));
    _manualCode->setPlaceholderText(QStringLiteral("Barcode"));
    _manualCode->setFont(wc::font(14));
    _manualCode->setMinimumHeight(40);
    _manualCode->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: %1;"
                                              " border-radius: 8px; padding: 0 10px; }")
                                   .arg(wc::kInk.name()));
    _column->addWidget(_manualCode);
    _column->addSpacing(10);
    auto* submit = new QPushButton(QStringLiteral("Use Code"), _card);
    submit->setObjectName(QStringLiteral("scannerManualSubmit"));
    submit->setMinimumHeight(40);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white;"
                                         " border: none; border-radius: 8px; }")
                              .arg(wc::kAccent.name()));
    _column->addWidget(submit);
    // Shared by Return in the field and the button. Blank input is ignored and the form stays
    // open; " 4006 " is delivered as "4006". Hand-held scanners that type like a keyboard usually
    // end with Return, so their codes are submitted without a click.
    auto useTyped = [this] {
        const QString code = _manualCode->text().trimmed();
        if (!code.isEmpty())
            deliver(code);
    };
    connect(_manualCode, &QLineEdit::returnPressed, this, useTyped);
    connect(submit, &QPushButton::clicked, this, useTyped);
    // Focus given to the scanner as a whole lands in the field. If the form appears while the
    // scanner is already visible, the field is focused directly below.
    setFocusProxy(_manualCode);
    // Added after the card may have been shown (a camera that failed): show them too.
    for (QWidget* added : std::initializer_list<QWidget*> { note, _manualCode, submit })
        added->show();
    if (isVisible())
        _manualCode->setFocus();
}

void BarcodeScannerWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startCamera();
}

void BarcodeScannerWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopCamera();
}

void BarcodeScannerWidget::startCamera()
{
    // Once a code has been delivered or the camera has failed, showing the widget again must not
    // reopen the camera.
    if (_delivered || _cameraFailed || !hasCamera())
        return;
    // Connected again on every show: a stop (the window minimised) cut the connections.
    connect(_camera, &CameraFrames::frameReady, this, &BarcodeScannerWidget::onFrame, Qt::UniqueConnection);
    // UniqueConnection refuses a second identical connection, so two starts without a stop between
    // them still handle each frame once. It works with member functions but not with lambdas.
    connect(_camera, &CameraFrames::failed, this, &BarcodeScannerWidget::onCameraFailed, Qt::UniqueConnection);
    if (!_camera->isActive())
        _camera->start();
    if (_animation && _animation->state() != QAbstractAnimation::Running)
        _animation->start();
    // Only the wait for the very first picture is timed. _frame is kept when the widget is hidden,
    // so the timer does not run again on a later show once a frame has arrived.
    if (_firstFrameWatch && _frame.isNull())
        _firstFrameWatch->start();
}

// Can be called repeatedly and in any state, since each step checks what exists and what is
// running. The signals are cut before the camera is stopped, so nothing it emits while stopping
// reaches this widget.
void BarcodeScannerWidget::stopCamera()
{
    if (_animation)
        _animation->stop();
    if (_firstFrameWatch)
        _firstFrameWatch->stop();
    if (_camera) {
        disconnect(_camera, &CameraFrames::frameReady, this, &BarcodeScannerWidget::onFrame);
        disconnect(_camera, &CameraFrames::failed, this, &BarcodeScannerWidget::onCameraFailed);
        if (_camera->isActive())
            _camera->stop();
    }
}

void BarcodeScannerWidget::onCameraFailed(const QString& message)
{
    if (_delivered || _cameraFailed)
        return;
    // Set before the rest, so that a second failure is ignored and startCamera() refuses to run
    // from now on.
    _cameraFailed = true;
    qCWarning(lcScanner).noquote() << "camera failed:" << message;
    stopCamera();
    // The typed form takes the viewfinder's place in the card; the header with its close button
    // stays.
    if (_viewfinder)
        _viewfinder->hide();
    showTypedCodeForm(QStringLiteral("scannerCameraError"),
                      QStringLiteral("The camera cannot be used: %1 Type the code below, or scan it with a "
                                     "barcode scanner into this field.")
                          .arg(message));
}

void BarcodeScannerWidget::onFrame(const QImage& frame)
{
    if (_delivered)
        return;
    // Kept for the next paint. The viewfinder shows the latest frame at once, while the reader may
    // skip this one if a newer frame arrives before it is free.
    _frame = frame;
    if (_firstFrameWatch)
        _firstFrameWatch->stop();
    if (_viewfinder)
        _viewfinder->update();
    if (_reader)
        _reader->submit(frame);
}

void BarcodeScannerWidget::deliver(const QString& code)
{
    if (_delivered)
        return;
    // Set before any handler runs. Codes from later frames may already be queued, and a handler
    // may cause another call; both then return at the check above, so one scanner gives one code.
    _delivered = true;
    stopCamera();
    qCInfo(lcScanner).noquote() << "Barcode found: " + code;
    // The callback is optional, and calling an empty std::function would throw. The order is
    // callback, scanned(), then finished(), which ends the dialog in showBarcodeScanner(), so the
    // others have the code before the dialog closes.
    if (_onScanned)
        _onScanned(code);
    Q_EMIT scanned(code);
    Q_EMIT finished(code);
}

// Suspends until the dialog ends, then returns the code, or nothing if the user closed it without
// one.
QCoro::Task<std::optional<QString>> showBarcodeScanner(
    QWidget* context, CameraFrames* camera, std::function<void(const QString&)> onScanned)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, true);
    dialog->setBarrierColor(QColor(0, 0, 0, 138));
    auto* scanner = new BarcodeScannerWidget(camera, std::move(onScanned));
    // The closure holds its own QPointer to the dialog and checks it, as the dialog may already be
    // gone. A code travels as a QString in the QVariant, a close without one as an invalid
    // QVariant.
    QObject::connect(scanner, &BarcodeScannerWidget::finished, dialog.data(),
                     [d = dialog](const std::optional<QString>& code) {
                         if (d)
                             d->done(code ? QVariant(*code) : QVariant());
                     });
    const QVariant answer = co_await OverlayDialog::present(dialog, scanner);
    // The type is tested rather than the text, so any answer that is not a QString, such as the
    // invalid one from the close button, becomes nullopt.
    if (answer.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return answer.toString();
}

} // namespace orvella
