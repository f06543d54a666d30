#include "printing/logic/engine/laid_out_text.h"

#include "printing/logic/engine/receipt_font.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace orvella::printing {

namespace {

// Fonts are resolved for a 72-dpi device, where a point is a pixel: the style's sizes, which
// are printer dots, then need no rounding to whole pixels.
const QPaintDevice* referenceDevice()
{
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835); // 72 dpi
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

} // namespace

LaidOutText::LaidOutText(const QString& text, const ThermerTextStyle& style, Qt::LayoutDirection direction,
                         TextAlign align, double maxWidth, int maxLines, const QString& ellipsis)
    : m_color(style.color)
    , m_lineHeightFactor(style.height.value_or(0))
    , m_fontSize(style.fontSize)
    , m_maxLines(std::max(maxLines, 0))
{
    if (style.fontSize <= 0)
        return; // a text of no size takes no room and draws nothing
    maxWidth = std::clamp(maxWidth, 0.0, kNoLimit);

    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = ReceiptFont::fontFor(resolvedStyle(style).font, laidOut);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    // Lines are placed by hand below; only justified wrapped lines need Qt's own alignment.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    const auto layOut = [&](const QString& content) {
        m_layout = std::make_unique<QTextLayout>(content, font, referenceDevice());
        m_layout->setCacheEnabled(true);
        m_layout->setTextOption(option);
        runLines(maxWidth);
    };
    layOut(laidOut);
    if (m_maxLines > 0 && m_layout->lineCount() > m_maxLines)
        layOut(elided(laidOut, font, maxWidth, m_maxLines, ellipsis));

    const bool wrapped = softWrapped();
    if (align == TextAlign::justify && wrapped) {
        option.setAlignment(Qt::AlignJustify);
        m_layout->setTextOption(option);
        runLines(maxWidth);
    }

    double widest = 0;
    for (int i = 0; i < m_lineCount; ++i)
        widest = std::max(widest, m_layout->lineAt(i).naturalTextWidth());
    // A text that had to wrap was wider than the limit without one.
    m_width = wrapped ? maxWidth : std::min(widest, maxWidth);

    if (align == TextAlign::justify && wrapped)
        return; // Qt spread the lines over the width

    const bool rtl = direction == Qt::RightToLeft;
    for (int i = 0; i < m_lineCount; ++i) {
        QTextLine line = m_layout->lineAt(i);
        const double free = m_width - line.naturalTextWidth();
        double x = 0;
        switch (align) {
        case TextAlign::left: x = 0; break;
        case TextAlign::right: x = free; break;
        case TextAlign::center: x = free / 2; break;
        case TextAlign::start:
        case TextAlign::justify: x = rtl ? free : 0; break;
        case TextAlign::end: x = rtl ? 0 : free; break;
        }
        line.setPosition(QPointF(x, line.position().y()));
    }
}

void LaidOutText::runLines(double maxWidth)
{
    m_layout->beginLayout();
    double y = 0;
    int lines = 0;
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        if (m_maxLines > 0 && lines >= m_maxLines) {
            // Lines past the limit are laid out (so the caller can see there were more) but
            // neither measured nor drawn.
            line.setLineWidth(maxWidth);
            continue;
        }
        ++lines;
        line.setLineWidth(maxWidth);
        const double ascent = line.ascent();
        const double natural = ascent + line.descent();
        if (m_lineHeightFactor > 0 && natural > 0) {
            // The line height is a multiple of the font size; the extra room (or the cut) is
            // shared by ascent and descent in proportion.
            const double lineHeight = m_fontSize * m_lineHeightFactor;
            line.setPosition(QPointF(0, y + ascent * lineHeight / natural - ascent));
            y += lineHeight;
        } else {
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
    }
    m_layout->endLayout();
    m_height = y;
    m_lineCount = lines;
}

QString LaidOutText::elided(const QString& text, const QFont& font, double maxWidth, int maxLines,
                            const QString& ellipsis) const
{
    const int start = m_layout->lineAt(maxLines - 1).textStart();
    QString rest = text.mid(start);
    if (const qsizetype brk = rest.indexOf(QChar::LineSeparator); brk >= 0)
        rest.truncate(brk);
    const QFontMetricsF metrics(font, referenceDevice());
    // The longest start of the rest that fits together with the ellipsis.
    qsizetype low = 0;
    qsizetype high = rest.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(rest.left(mid) + ellipsis) <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0 && rest.at(low - 1).isHighSurrogate())
        --low;
    return text.left(start) + rest.left(low) + ellipsis;
}

bool LaidOutText::softWrapped() const
{
    const QString& text = m_layout->text();
    for (int i = 0; i < m_lineCount; ++i) {
        const QTextLine line = m_layout->lineAt(i);
        const int end = line.textStart() + line.textLength();
        if (end < text.size() && text.at(end - 1) != QChar::LineSeparator)
            return true;
    }
    return false;
}

void LaidOutText::draw(QPainter& painter, QPointF origin) const
{
    if (!m_layout)
        return;
    painter.setPen(m_color);
    if (m_lineCount == m_layout->lineCount()) {
        m_layout->draw(&painter, origin);
        return;
    }
    for (int i = 0; i < m_lineCount; ++i)
        m_layout->lineAt(i).draw(&painter, origin);
}

} // namespace orvella::printing
