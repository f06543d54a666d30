/*
 * Encodes a text as Code 128 through ZXing, sizes the bars in performLayout and draws them in
 * paint. Layout stores the modules, bar height, dots per module and text child that paint reads,
 * so it must run first, and a dot grid must be set before it. Without a grid the modules stretch
 * to fill the element's width; with one they keep a whole number of dots and the bars are centred.
 */
#include "core/documents/pdf/barcode.h"

#include "core/documents/pdf/document_error.h"
#include "core/documents/pdf/text.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvella::pdf {

Barcode::Barcode(QString data, double width, double height, bool drawText, TextStyle textStyle, double textGap)
    : m_data(std::move(data))
    , m_width(width)
    , m_height(height)
    , m_drawText(drawText)
    , m_textStyle(std::move(textStyle))
    , m_textGap(textGap)
{
}

// Affects the printed line only: encode receives the data unaltered, so a tab shown here as a
// space is still a tab in the bars.
QString Barcode::printedText(const QString& data)
{
    QString text = data;
    for (QChar& ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E)
            ch = QLatin1Char(' ');
    return text.trimmed();
}

std::vector<bool> Barcode::encode(const QString& data)
{
    for (QChar ch : data)
        if (ch.unicode() > 0x7F)
            throw DocumentError(QStringLiteral("Barcode content can only hold ASCII characters: ") + data);
    if (data.isEmpty())
        throw DocumentError(QStringLiteral("Barcode content is empty"));
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Code128);
        writer.setMargin(0);
        // Asking for width 0 gives the smallest rendering, one pixel a module, and one row is
        // enough because the bars are alike over their whole height.
        const ZXing::BitMatrix matrix = writer.encode(data.toStdString(), 0, 1);
        std::vector<bool> modules(std::size_t(matrix.width()));
        for (int x = 0; x < matrix.width(); ++x)
            modules[std::size_t(x)] = matrix.get(x, 0);
        // Trim any quiet zone the writer left.
        while (!modules.empty() && !modules.back())
            modules.pop_back();
        // After both trims the first and last modules are dark, so the module count is the exact
        // width of the bars.
        const auto first = std::find(modules.begin(), modules.end(), true);
        modules.erase(modules.begin(), first);
        return modules;
    } catch (const std::exception& e) {
        throw DocumentError(QStringLiteral("Cannot encode barcode: ") + QString::fromUtf8(e.what()));
    }
}

QSizeF Barcode::performLayout(LayoutContext& context, const Constraints& c)
{
    m_modules = encode(m_data);
    double width = m_width;
    m_moduleDots = 0;
    if (m_dot && *m_dot > 0) {
        const double dot = *m_dot;
        const int modules = int(m_modules.size());
        // The small tolerance keeps a division that lands just under a whole number from losing a
        // dot.
        const double room = c.boundedWidth() ? std::floor(c.maxWidth / dot + 1e-6) : kInfinity;
        // With a width of 80 points and dots of 0.5 there are 160 dots: 101 modules give 1.58,
        // rounded to 2 dots each. For 123 modules the result is 1; if the room is 200 dots, 2 each
        // would need 246, so it stays 1 and the bars are 61.5 points wide.
        int dots = std::max(1, int(std::lround(m_width / dot / modules)));
        if (dots < 2 && 2.0 * modules <= room)
            dots = 2;
        while (dots > 1 && double(dots) * modules > room)
            --dots;
        if (double(dots) * modules > room)
            throw DocumentError(QStringLiteral("The code %1 is too long to print as a barcode here").arg(m_data));
        m_moduleDots = dots;
        m_barsWidth = double(dots) * modules * dot;
        width = std::max(width, m_barsWidth);
    }
    const QSizeF size = c.constrain({ width, m_height });
    m_barHeight = size.height();
    // Drops the text of an earlier layout, so laying out again starts afresh.
    m_text.reset();
    if (m_drawText) {
        m_text = std::make_unique<Text>(printedText(m_data), m_textStyle, TextAlign::Center);
        m_text->layout(context, Constraints { size.width(), size.width(), 0, kInfinity });
        // The bars take what the code text (its size in points) and the gap leave.
        const double fontSize = m_textStyle.mergedOver(context.defaultStyle).fontSize.value_or(12.0);
        // With height 30, font size 12 and gap 4 the bars get 14. If the text line is 15 high, 14
        // + 4 + 15 = 33 is needed, so the element asks for 33.
        m_barHeight = std::max(0.0, size.height() - fontSize - m_textGap);
        // A line of text is taller than its font size: the element grows to hold it, where
        // the constraints let it, rather than let the code run into what lies below.
        const double needed = m_barHeight + m_textGap + m_text->size().height();
        if (needed > size.height())
            return c.constrain({ size.width(), needed });
    }
    return size;
}

void Barcode::paint(QPainter& painter, QPointF origin) const
{
    if (m_modules.empty())
        return;
    double module = size().width() / double(m_modules.size());
    double left = origin.x();
    double inset = 0;
    if (m_moduleDots > 0) {
        // Centred, from the nearest dot of the page's grid. Each bar keeps a hair off the dot
        // lines it lies between, so that no rasteriser takes a neighbouring dot for it.
        const double dot = *m_dot;
        module = m_moduleDots * dot;
        left = std::round((origin.x() + (size().width() - m_barsWidth) / 2) / dot) * dot;
        inset = dot * 0.1;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    std::size_t i = 0;
    while (i < m_modules.size()) {
        if (!m_modules[i]) {
            ++i;
            continue;
        }
        // Adjacent dark modules are drawn as one rectangle, which leaves no seams inside a bar and
        // applies the inset only at its two ends. Three modules of 2 dots at 0.5 points span 3
        // points and are drawn 2.9 wide.
        std::size_t j = i;
        while (j < m_modules.size() && m_modules[j])
            ++j;
        painter.drawRect(QRectF(left + double(i) * module + inset, origin.y(), double(j - i) * module - 2 * inset, m_barHeight));
        i = j;
    }
    // The painter gets its own pen and brush back before the text is painted.
    painter.restore();
    if (m_text)
        m_text->paint(painter, origin + QPointF(0, m_barHeight + m_textGap));
}

} // namespace orvella::pdf
