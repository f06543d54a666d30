/*
 * Lays out, measures and paints styled text over two routes. A text of one style without line
 * breaks is shaped whole into m_line; other text, and that line when it must wrap, goes through a
 * QTextLayout in m_layout. resolve settles the base style and tries the first route, prepare
 * builds the layout for the second, and runLines breaks it into lines. performLayout records its
 * choice in m_lineShown, which the painting and page-break methods read, so layout has to come
 * before them.
 */
#include "core/documents/pdf/text.h"

#include "core/documents/pdf/font_set.h"
#include "core/documents/pdf/glyph_batch.h"
#include "core/documents/pdf/page_stream_writer.h"

#include <QFontMetricsF>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace orvella::pdf {

RichText::RichText(std::vector<TextSpan> spans, TextAlign align, std::optional<int> maxLines, TextStyle style)
    : m_spans(std::move(spans))
    , m_align(align)
    , m_maxLines(maxLines)
    , m_style(std::move(style))
{
}

QString RichText::plainText() const
{
    QString text;
    for (const TextSpan& span : m_spans)
        text += span.text;
    return text;
}

// More than looks depends on this answer: true also rules out the shaped line in resolve and the
// ellipsis in performLayout, because both work with a single font.
bool RichText::needsFormats() const
{
    return m_spans.size() > 1
        || (m_spans.size() == 1
            && (m_spans.front().style.color || m_spans.front().style.font || m_spans.front().style.fontSize
                || m_spans.front().style.bold));
}

void RichText::resolve(LayoutContext& context)
{
    if (m_resolved)
        return;
    // Set once and not cleared, so colour, spacing and font index come from the context of the
    // first call; a later layout with another default style does not change them.
    m_resolved = true;
    const TextStyle base = FontSet::withDocumentFallback(m_style.mergedOver(context.defaultStyle), plainText());
    m_color = base.color.value_or(Qt::black);
    m_lineSpacing = base.lineSpacing.value_or(0);
    m_fontIndex = context.fontIndexFor(base);
    // With a limit of zero lines m_line stays null, so the text takes the QTextLayout route, where
    // runLines creates no line and paint returns early.
    if (needsFormats() || (m_maxLines && *m_maxLines <= 0))
        return;
    const QString text = m_spans.size() == 1 ? m_spans.front().text : QString();
    if (!text.contains(QLatin1Char('\n')))
        m_line = context.shapedLine(m_fontIndex, text);
}

void RichText::prepare(LayoutContext& context)
{
    resolve(context);
    if (m_layout)
        return;
    QString text = plainText();
    const TextStyle base = FontSet::withDocumentFallback(m_style.mergedOver(context.defaultStyle), text);
    // Line breaks of the text are kept; QTextLayout wants the paragraph separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(text, context.fontFor(base), context.device);
    m_layout->setCacheEnabled(true);

    if (needsFormats()) {
        QList<QTextLayout::FormatRange> formats;
        // Ranges are offsets into the joined text: spans "ab" and "cde" start at 0 and 2. The
        // separator swap above replaces one character with one, so the offsets stay right.
        int start = 0;
        for (const TextSpan& span : m_spans) {
            const TextStyle spanStyle = FontSet::withDocumentFallback(span.style.mergedOver(base), span.text);
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = int(span.text.size());
            range.format.setFont(context.fontFor(spanStyle));
            range.format.setForeground(spanStyle.color.value_or(m_color));
            formats << range;
            start += int(span.text.size());
        }
        m_layout->setFormats(formats);
    }
}

namespace {

constexpr double kWidthTolerance = 0.01;

// Lays line out within width, breaking at word boundaries; a word that does not fit on a line
// by itself is broken inside, and its last piece ends its line (it never takes the next word
// along). wordRest: the characters of a word broken on the line before, still to place.
// Afterwards it holds what is left of a word broken on this line (0 when none).
void wrapLine(QTextLayout& layout, QTextLine& line, double width, int& wordRest)
{
    const QString& text = layout.text();
    QTextOption option = layout.textOption();
    bool broken = false;
    // Lays the same line again with breaks allowed between any characters, then puts word wrapping
    // back for the lines that follow. A positive column count also caps the line, so the word
    // after the broken one is not pulled up.
    const auto relayAnywhere = [&](int columns) {
        option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        if (columns > 0)
            line.setNumColumns(columns, width);
        else
            line.setLineWidth(width);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        broken = true;
    };
    if (wordRest > 0) {
        // The rest of the broken word with the blanks after it, alone on the line if it fits.
        int columns = wordRest;
        while (line.textStart() + columns < text.size() && text.at(line.textStart() + columns).isSpace())
            ++columns;
        line.setNumColumns(columns, width);
        if (line.naturalTextWidth() > width + kWidthTolerance)
            relayAnywhere(columns);
    } else {
        line.setLineWidth(width);
        if (line.naturalTextWidth() > width + kWidthTolerance)
            relayAnywhere(0);
    }
    wordRest = 0;
    const int end = line.textStart() + line.textLength();
    // The break lies inside a word only if neither neighbour of it is blank. With a word of 10
    // characters of which 6 fit, end is 6, the scan stops at 10 and wordRest becomes 4.
    // QChar::LineSeparator counts as a space, so the scan does not run past a line break.
    if (broken && end > 0 && end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace()) {
        int wordEnd = end;
        while (wordEnd < text.size() && !text.at(wordEnd).isSpace())
            ++wordEnd;
        wordRest = wordEnd - end;
    }
}

} // namespace

double RichText::runLines(double width, bool wrap)
{
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    if (m_align == TextAlign::Justify && wrap)
        option.setAlignment(Qt::AlignJustify);
    m_layout->setTextOption(option);
    m_layout->clearLayout();
    m_layout->beginLayout();
    double y = 0;
    int lines = 0;
    int wordRest = 0;
    while (!m_maxLines || lines < *m_maxLines) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        if (wrap)
            wrapLine(*m_layout, line, width, wordRest);
        else
            line.setNumColumns(std::numeric_limits<int>::max() / 4);
        // Spacing goes between lines only: three lines of height 12 with spacing 2 sit at 0, 14
        // and 28, and the returned height is 40.
        if (lines > 0)
            y += m_lineSpacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++lines;
    }
    m_layout->endLayout();
    m_lineCount = lines;
    m_unwrapped = !wrap;
    m_unwrappedHeight = y;
    return y;
}

// Replaces the layout by one whose last line is shortened with an ellipsis. The new layout has no
// lines and no formats yet, so the caller runs runLines again and comes here only for text without
// span formats.
void RichText::elide(LayoutContext& context, double width)
{
    const QString text = m_layout->text();
    const QTextLine last = m_layout->lineAt(m_lineCount - 1);
    QString tail = text.mid(last.textStart());
    tail.replace(QChar::LineSeparator, QLatin1Char(' '));
    const QFont font = context.fontFor(m_style.mergedOver(context.defaultStyle));
    const QFontMetricsF metrics(font, context.device);
    const QString ellipsis(QChar(0x2026));
    QString shown = metrics.elidedText(tail, Qt::ElideRight, width);
    // With width 100, an ellipsis of 10 and a tail of 85, the first call returns the tail
    // unchanged; the second, limited to 90, does too, and the mark is appended.
    if (!shown.endsWith(ellipsis)) {
        // The rest fits on the line (the text was cut at a line break): the mark still shows.
        shown = metrics.elidedText(tail, Qt::ElideRight, std::max(0.0, width - metrics.horizontalAdvance(ellipsis)));
        if (!shown.endsWith(ellipsis))
            shown += ellipsis;
    }
    // last still points into the old layout, so its start is read before the assignment destroys
    // that layout.
    m_layout = std::make_unique<QTextLayout>(text.left(last.textStart()) + shown, font, context.device);
    m_layout->setCacheEnabled(true);
    m_elided = true;
}

double RichText::maxIntrinsicWidth(LayoutContext& context)
{
    if (!m_naturalWidth) {
        resolve(context);
        if (m_line) {
            // Rounded up to hundredths, 41.231 to 41.24, so that a box given exactly this width
            // does not make performLayout wrap the text.
            m_naturalWidth = std::ceil(m_line->width * 100) / 100;
            return *m_naturalWidth;
        }
        prepare(context);
        // These unwrapped lines stay in m_layout, where performLayout can use them without another
        // run.
        runLines(0, false);
        double widest = 0;
        for (int i = 0; i < m_layout->lineCount(); ++i)
            widest = std::max(widest, m_layout->lineAt(i).naturalTextWidth());
        m_naturalWidth = std::ceil(widest * 100) / 100;
    }
    return *m_naturalWidth;
}

QSizeF RichText::performLayout(LayoutContext& context, const Constraints& constraints)
{
    resolve(context);
    const bool wrap = m_softWrap && constraints.boundedWidth()
        && maxIntrinsicWidth(context) > constraints.maxWidth;
    m_lineShown = m_line && !wrap;
    if (m_lineShown) {
        const QSizeF size = constraints.constrain(QSizeF(std::ceil(m_line->width * 100) / 100, m_line->height));
        m_lineOffset = QPointF();
        // In a width of 100 a line of 40 starts at 30 when centred and at 60 when right-aligned;
        // max keeps a line wider than the box at 0.
        if (m_align == TextAlign::Center || m_align == TextAlign::Right)
            m_lineOffset.setX(std::max(0.0, (size.width() - m_line->width) * (m_align == TextAlign::Center ? 0.5 : 1.0)));
        m_lineCount = 1;
        return size;
    }
    if (m_elided) {
        // Laid out before with an elided text: start again from the whole one.
        m_layout.reset();
        m_elided = false;
        m_unwrapped = false;
    }
    prepare(context);
    // Text that fits keeps the unwrapped lines of its measurement; only wrapping lays out again.
    double height = !wrap && m_unwrapped ? m_unwrappedHeight : runLines(constraints.maxWidth, wrap);
    m_cut = false;
    if (m_maxLines && m_lineCount > 0 && m_lineCount == *m_maxLines) {
        const QTextLine last = m_layout->lineAt(m_lineCount - 1);
        // Characters left after the last permitted line mean the text was cut. The flag is not
        // computed again after elide, whose shorter text would no longer show it.
        m_cut = last.textStart() + last.textLength() < m_layout->text().size();
        if (m_cut && m_ellipsis && !needsFormats()) {
            elide(context, constraints.boundedWidth() ? constraints.maxWidth : last.naturalTextWidth());
            height = runLines(constraints.maxWidth, wrap);
        }
    }
    double widest = 0;
    for (int i = 0; i < m_layout->lineCount(); ++i)
        widest = std::max(widest, m_layout->lineAt(i).naturalTextWidth());
    // Wrapped lines may exceed the limit by kWidthTolerance, hence the min; an unwrapped width is
    // rounded up as in maxIntrinsicWidth.
    const QSizeF size = constraints.constrain(QSizeF(wrap ? std::min(widest, constraints.maxWidth)
                                                          : std::ceil(widest * 100) / 100,
                                                     height));
    if (m_align == TextAlign::Center || m_align == TextAlign::Right) {
        const double factor = m_align == TextAlign::Center ? 0.5 : 1.0;
        for (int i = 0; i < m_layout->lineCount(); ++i) {
            QTextLine line = m_layout->lineAt(i);
            line.setPosition(QPointF(std::max(0.0, (size.width() - line.naturalTextWidth()) * factor),
                                     line.position().y()));
        }
    }
    return size;
}

void RichText::paint(QPainter& painter, QPointF origin) const
{
    if (m_lineShown) {
        painter.setPen(m_color);
        drawGlyphLine(painter, origin + m_lineOffset, m_line->runs, m_line->texts);
        return;
    }
    if (!m_layout || m_lineCount == 0)
        return;
    painter.setPen(m_color);
    if (paintsPageStream(painter))
        drawLayoutLines(painter, *m_layout, origin, 0, m_lineCount - 1);
    else
        m_layout->draw(&painter, origin);
}

bool RichText::addGlyphs(GlyphBatch& batch, QPointF origin) const
{
    if (!m_lineShown)
        return false;
    batch.add(*m_line, origin + m_lineOffset, m_color);
    return true;
}

std::optional<PageBreak> RichText::lastBreak(double start, double limit, BreakAt /*at*/) const
{
    std::optional<PageBreak> best;
    for (int i = 0; m_layout && !m_lineShown && i + 1 < m_lineCount; ++i) {
        const QTextLine line = m_layout->lineAt(i);
        const double bottom = line.position().y() + line.height();
        if (bottom > limit + 0.01)
            break;
        if (bottom > start)
            best = PageBreak { bottom, m_layout->lineAt(i + 1).position().y() };
    }
    return best;
}

void RichText::paintPart(QPainter& painter, QPointF origin, double start, double end) const
{
    if (m_lineShown) {
        paint(painter, origin);
        return;
    }
    if (!m_layout || m_lineCount == 0)
        return;
    painter.setPen(m_color);
    const QPointF at = origin - QPointF(0, start);
    const bool pageStream = paintsPageStream(painter);
    for (int i = 0; i < m_lineCount; ++i) {
        const QTextLine line = m_layout->lineAt(i);
        const double top = line.position().y();
        // A line is drawn only if it lies whole in the part. The 0.01 matches the slack in
        // lastBreak, so a line accepted there is not dropped here.
        if (top + 0.01 >= start && top + line.height() <= end + 0.01) {
            if (pageStream)
                drawLayoutLines(painter, *m_layout, at, i, i);
            else
                line.draw(&painter, at);
        }
    }
}

// The base class is built before m_text, so text is copied into the span first and moved from only
// afterwards.
Text::Text(QString text, TextStyle style, TextAlign align, std::optional<int> maxLines)
    : RichText({ TextSpan { text, {} } }, align, maxLines, std::move(style))
    , m_text(std::move(text))
{
}

} // namespace orvella::pdf
