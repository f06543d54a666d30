/*
 * Takes a picture of a window, blurs it once and paints that still picture over the window. The
 * constructor does the costly work; afterwards paintEvent only draws m_picture, and an event
 * filter on the window passes its size on to the backdrop.
 */
#include "account/ui/blurred_backdrop.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <vector>

namespace orvella {

BlurredBackdrop::BlurredBackdrop(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("blurredBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (window) {
        // The backdrop is already a child of window but not shown yet, so it does not appear in
        // its own picture.
        const QPixmap shot = window->grab();
        QImage image = shot.toImage();
        // The blur counts device pixels, so sigma grows with the ratio: at ratio 2 it is 8. The
        // result then gets the ratio back, to be drawn at the window's logical size.
        image.setDevicePixelRatio(1);
        m_picture = gaussianBlur(image, kSigma * shot.devicePixelRatio());
        m_picture.setDevicePixelRatio(shot.devicePixelRatio());
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
}

QImage BlurredBackdrop::gaussianBlur(const QImage& source, qreal sigma)
{
    // A sigma of 0 would divide by zero in the kernel.
    if (source.isNull() || sigma <= 0)
        return source;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Sigma 4 gives radius 12 and 25 weights. Dividing them by their sum keeps an even area at its
    // brightness.
    const int radius = int(std::ceil(sigma * 3));
    std::vector<double> kernel(std::size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[std::size_t(i + radius)] = v;
        sum += v;
    }
    for (double& v : kernel)
        v /= sum;

    const int w = image.width();
    const int h = image.height();
    QImage pass(w, h, QImage::Format_ARGB32_Premultiplied);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const auto blurLine = [&](auto pixelAt, auto store, int length) {
        for (int x = 0; x < length; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int k = -radius; k <= radius; ++k) {
                // Beyond an edge the outermost pixel repeats: at x = 0 and radius 12, offsets -12
                // to -1 read pixel 0.
                const QRgb p = pixelAt(std::clamp(x + k, 0, length - 1));
                const double weight = kernel[std::size_t(k + radius)];
                a += qAlpha(p) * weight;
                r += qRed(p) * weight;
                g += qGreen(p) * weight;
                b += qBlue(p) * weight;
            }
            store(x, qRgba(int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a + 0.5)));
        }
    };
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(pass.scanLine(y));
        blurLine([in](int i) { return in[i]; }, [line](int i, QRgb v) { line[i] = v; }, w);
    }
    // The columns read what the rows wrote, so the row pass must be complete. Two passes take 50
    // reads a pixel at radius 12, where a square kernel takes 625.
    for (int x = 0; x < w; ++x) {
        blurLine([&pass, x](int i) { return reinterpret_cast<const QRgb*>(pass.constScanLine(i))[x]; },
                 [&out, x](int i, QRgb v) { reinterpret_cast<QRgb*>(out.scanLine(i))[x] = v; }, h);
    }
    return out;
}

void BlurredBackdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_picture);
}

bool BlurredBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    // Only the geometry follows; the picture is not taken again.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella
