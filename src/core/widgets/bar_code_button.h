#pragma once

#include <QWidget>

namespace orvella {

// The small barcode picture (100 x 48, 5 of padding, transparent, radius 16) that product
// pickers show as the button opening the scanner. It opens nothing itself: clicked() tells
// the caller, which opens showBarcodeScanner.
class BarCodeButton final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarCodeButton)
public:
    explicit BarCodeButton(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orvella
