/*
 * Turns a list of elements into one greyscale bitmap. renderImage() empties the text cache,
 * measures the elements through layoutItems(), checks the total size, and then has a
 * ThermerPainter draw the same measured items. generateImage() wraps that result as PNG bytes. The
 * measured heights decide both the bitmap's height and where each element starts.
 */
#include "printing/logic/engine/thermer_layout.h"

#include "core/json/json_number.h"
#include "printing/logic/engine/layout_utils.h"
#include "printing/logic/engine/printing_log.h"
#include "printing/logic/engine/text_measurement_cache.h"
#include "printing/logic/engine/thermer_error.h"
#include "printing/logic/engine/thermer_text.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace orvella::printing {

ThermerLayout::ThermerLayout(ThermerWidgetList widgets, PaperSize paperSize, Qt::LayoutDirection textDirection)
    : m_widgets(std::move(widgets))
    , m_paperSize(paperSize)
    , m_textDirection(textDirection)
{
}

double ThermerLayout::width() const
{
    return (m_paperSize.widthMm - kMarginMm) / 25.4 * kDpi;
}

QList<LayoutItem> ThermerLayout::layoutItems() const
{
    const double available = width();
    QList<LayoutItem> items;
    items.reserve(m_widgets.size());
    for (const ThermerWidgetPtr& widget : m_widgets) {
        if (!widget)
            throw ThermerError(QStringLiteral("Unknown widget type: null"));
        const double height = LayoutUtils::calculateWidgetHeight(*widget, m_textDirection, available);
        // Only a text of zero height is an error; another element may be 0 high and still counts
        // for a gap in totalHeight().
        if (height == 0) {
            if (const auto* text = dynamic_cast<const ThermerText*>(widget.get()))
                throw ThermerError(QStringLiteral("ThermerText height is 0 for text: \"%1\"").arg(text->text()));
        }
        items.append({ widget, height });
    }
    return items;
}

double ThermerLayout::totalHeight(const QList<LayoutItem>& items)
{
    double total = 0;
    for (const LayoutItem& item : items)
        total += item.height;
    // Gaps lie only between elements: heights 20, 30 and 10 give 60 + 2 x 3 = 66.
    if (items.size() > 1)
        total += kItemGap * double(items.size() - 1);
    return total;
}

QImage ThermerLayout::renderImage() const
{
    // Clearing must come before measuring, because the layouts made by layoutItems() are the ones
    // the painter picks up again.
    TextMeasurementCache::clear();
    if (m_widgets.isEmpty())
        throw ThermerError(QStringLiteral("No widgets provided to ThermerLayout"));

    const QList<LayoutItem> items = layoutItems();
    const double total = totalHeight(items);
    const double printable = width();
    // A total above 1 also ensures that the truncated pixel height below is at least 1.
    if (total <= 1)
        throw ThermerError(QStringLiteral("Total height is %1, cannot generate image").arg(realQString(total)));
    // Paper of 10 mm or less fails here because the margin uses it up; the upper limit is reached
    // at about 1261 mm.
    if (printable <= 0 || printable > kMaxExtent)
        throw ThermerError(
            QStringLiteral("Invalid width: %1. Must be > 0 and <= 10000").arg(realQString(printable)));
    if (total > kMaxExtent)
        throw ThermerError(QStringLiteral("Invalid height: %1. Must be > 0 and <= 10000").arg(realQString(total)));

    // Only the bitmap is truncated, 383.62 to 383 for example. The painter still gets the
    // fractional width, so text wraps as it was measured and its cache keys match.
    const int pixelWidth = int(printable);
    const int pixelHeight = int(total);
    qCInfo(lcPrinting).noquote()
        << QStringLiteral("ThermerLayout: Generating image with size %1x%2").arg(pixelWidth).arg(pixelHeight);

    // Greyscale is all a thermal printer can use, and a quarter of the memory of colour.
    QImage image(pixelWidth, pixelHeight, QImage::Format_Grayscale8);
    // A new QImage has undefined pixels, so the white background must be filled in.
    image.fill(Qt::white);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::TextAntialiasing);
    ThermerPainter painter(items, kItemGap, m_textDirection);
    painter.paint(canvas, QSizeF(printable, total));
    // Painting has to end before the image is handed out, as a QImage should not be passed on
    // while a painter is active on it.
    canvas.end();
    return image;
}

QByteArray ThermerLayout::generateImage() const
{
    const QImage image = renderImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(80); // zlib level 1: the bytes are decoded again straight away
    if (!writer.write(image))
        throw ThermerError(QStringLiteral("Failed to encode the receipt image: ") + writer.errorString());
    return bytes;
}

} // namespace orvella::printing
