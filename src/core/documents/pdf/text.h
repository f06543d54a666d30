#pragma once

#include "core/documents/pdf/widget.h"

#include <QString>
#include <QTextLayout>

#include <optional>
#include <vector>

namespace orvella::pdf {

class GlyphBatch;

enum class TextAlign { Left, Center, Right, Justify };

// A run of text in its own style inside a rich text.
struct TextSpan
{
    QString text;
    TextStyle style;
};

// Rich text: spans of different styles laid out as one paragraph. It wraps at the available
// width (unless softWrap is off), stops after maxLines lines and aligns each line within its
// width. Its width is that of its widest line, within the constraints. Over pages it breaks
// between lines. A text of one style and one line that fits is shaped once per document (see
// LayoutContext::shapedLine) and drawn from its glyph runs; the rest is laid out with
// QTextLayout.
class RichText : public Widget
{
public:
    explicit RichText(std::vector<TextSpan> spans, TextAlign align = TextAlign::Left,
                      std::optional<int> maxLines = std::nullopt, TextStyle style = {});

    void setSoftWrap(bool on) { m_softWrap = on; }
    // At most lines lines; a text cut off there ends its last line with "…".
    void setMaxLines(int lines, bool ellipsis = true)
    {
        m_maxLines = lines;
        m_ellipsis = ellipsis;
    }
    // Whether the laid-out text was cut off at maxLines.
    bool isCut() const { return m_cut; }
    const std::vector<TextSpan>& spans() const { return m_spans; }
    QString plainText() const;
    TextAlign align() const { return m_align; }
    std::optional<int> maxLines() const { return m_maxLines; }
    const TextStyle& style() const { return m_style; }
    int lineCount() const { return m_lineCount; }

    void paint(QPainter& painter, QPointF origin) const override;
    // Hands the glyphs of a text drawn from its shaped line to batch instead of drawing them;
    // false (nothing added) for a text laid out otherwise.
    bool addGlyphs(GlyphBatch& batch, QPointF origin) const;
    double maxIntrinsicWidth(LayoutContext& context) override;
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    // An empty text draws nothing.
    double contentHeight() const override { return plainText().isEmpty() ? 0.0 : size().height(); }
    void paintPart(QPainter& painter, QPointF origin, double start, double end) const override;

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    void resolve(LayoutContext& context);
    void prepare(LayoutContext& context);
    double runLines(double width, bool wrap);
    bool needsFormats() const;
    void elide(LayoutContext& context, double width);

    std::vector<TextSpan> m_spans;
    TextAlign m_align;
    std::optional<int> m_maxLines;
    TextStyle m_style;
    bool m_softWrap = true;
    bool m_ellipsis = false;
    bool m_cut = false;
    bool m_elided = false; // the layout holds the elided text, not the spans'
    bool m_resolved = false;
    int m_fontIndex = -1;
    std::shared_ptr<const ShapedLine> m_line; // the one line, when it can be shaped alone
    bool m_lineShown = false;                 // the laid-out text is m_line (not m_layout)
    QPointF m_lineOffset;
    std::unique_ptr<QTextLayout> m_layout;
    std::optional<double> m_naturalWidth;
    QColor m_color = Qt::black;
    double m_lineSpacing = 0;
    int m_lineCount = 0;
    bool m_unwrapped = false; // the current lines are the unwrapped ones
    double m_unwrappedHeight = 0;
};

// Plain text in one style.
class Text final : public RichText
{
public:
    explicit Text(QString text, TextStyle style = {}, TextAlign align = TextAlign::Left,
                  std::optional<int> maxLines = std::nullopt);

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace orvella::pdf
