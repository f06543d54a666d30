#pragma once

#include <QImage>
#include <QWidget>

namespace orvella {

// A still, blurred picture of a window as it looked when the backdrop was made (Gaussian, sigma
// 4 in both directions), laid over that window behind a modal dialog. It takes no input of its
// own: the dialog above it catches the presses.
class BlurredBackdrop final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BlurredBackdrop)
public:
    static constexpr qreal kSigma = 4;

    // Grabs window now; the backdrop becomes its child and follows its size.
    explicit BlurredBackdrop(QWidget* window);

    const QImage& picture() const { return m_picture; }

    // image blurred with a Gaussian of the given sigma (separable, edges clamped).
    static QImage gaussianBlur(const QImage& image, qreal sigma);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_picture;
};

} // namespace orvella
