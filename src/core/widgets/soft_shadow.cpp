/*
 * Renders a shadow in software: the shape, grown by the spread, is filled into an alpha mask,
 * blurred there, tinted and drawn at the offset. The blur is three passes of a box blur whose cost
 * per pixel does not depend on the radius. Elevation shadows are the same thing with blur and
 * offset derived from one number.
 */
#include "core/widgets/soft_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvella {

namespace {

// One horizontal then one vertical box blur of the alpha channel, radius r.
void boxBlurAlpha(QImage& image, int r)
{
    if (r <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto px = [&](int i) -> uchar& {
                return horizontal ? image.scanLine(o)[i] : image.scanLine(i)[o];
            };
            // Sums read from this copy, because the pixels are overwritten in place and blurred
            // values would otherwise feed back into later sums.
            for (int i = 0; i < inner; ++i)
                line[static_cast<size_t>(i)] = px(i);
            // Starts the sliding window for pixel 0; each step then adds one value and drops one.
            // Pixels outside count as 0 but the divisor stays 2r + 1, so edges fade: with r = 1, a
            // line of 0, 90, 0 becomes 30, 30, 30.
            int sum = 0;
            for (int i = -r; i <= r; ++i)
                sum += (i >= 0 && i < inner) ? line[static_cast<size_t>(i)] : 0;
            for (int i = 0; i < inner; ++i) {
                px(i) = static_cast<uchar>(sum / (2 * r + 1));
                const int add = i + r + 1;
                const int drop = i - r;
                sum += (add < inner) ? line[static_cast<size_t>(add)] : 0;
                sum -= (drop >= 0) ? line[static_cast<size_t>(drop)] : 0;
            }
        }
    };
    pass(true);
    pass(false);
}

} // namespace

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const BoxShadow& shadow)
{
    if (!shadow.color.isValid() || shadow.color.alpha() == 0 || shape.isEmpty())
        return;
    QPainterPath grown = shape;
    if (shadow.spread > 0) {
        QPainterPathStroker stroker;
        // A stroke is centred on the outline, so only half its width falls outside: a spread of 4
        // needs a width of 8.
        stroker.setWidth(shadow.spread * 2);
        stroker.setJoinStyle(Qt::RoundJoin);
        grown = (shape + stroker.createStroke(shape)).simplified();
    }
    // Three blurs of radius r spread the mask by 3r, close to the blur itself: a blur of 10 gives
    // r = 3 and a reach of 9, inside a margin of 12.
    const int margin = static_cast<int>(std::ceil(shadow.blur)) + 2;
    const QRectF bounds = grown.boundingRect().adjusted(-margin, -margin, margin, margin);
    // A shape this large gets no shadow at all, which bounds the memory of the two images.
    if (bounds.width() > 8000 || bounds.height() > 8000)
        return;
    QImage mask(bounds.size().toSize() + QSize(1, 1), QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner scope ends this painter before the blur writes to the mask's pixels directly.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-bounds.topLeft());
        p.fillPath(grown, Qt::black);
    }
    // Three box blurs approximate a gaussian of sigma ~ blur / 2.
    const int r = static_cast<int>(std::round(shadow.blur / 3.0));
    for (int i = 0; i < 3; ++i)
        boxBlurAlpha(mask, r);
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, mask);
        // SourceIn keeps the colour only in proportion to the alpha already drawn, so the blurred
        // mask and the colour's own alpha multiply.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), shadow.color);
    }
    painter.drawImage(bounds.topLeft() + shadow.offset, tinted);
}

void paintElevationShadow(QPainter& painter, const QPainterPath& shape, const QColor& color,
                          qreal elevation)
{
    paintSoftShadow(painter, shape, BoxShadow{color, elevation, 0, QPointF(0, elevation / 2)});
}

} // namespace orvella
