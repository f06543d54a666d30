#pragma once

#include "printing/logic/engine/thermer_text_style.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace orvella::printing {

// One text laid out once, as it is measured and as it is drawn: a single styled run with a
// text direction and an alignment, wrapped at a maximum width with no line limit.
//
// width() is the width of the text set without a limit (its widest line), but at most the
// maximum width; the lines are aligned within that width. height() covers every line.
class LaidOutText final
{
public:
    // A maximum width that never wraps (wider than any receipt).
    static constexpr double kNoLimit = 1e6;

    // maxLines > 0: at most that many lines, the last one cut with ellipsis appended when the
    // text needs more.
    LaidOutText(const QString& text, const ThermerTextStyle& style, Qt::LayoutDirection direction,
                TextAlign align, double maxWidth, int maxLines = 0, const QString& ellipsis = {});
    LaidOutText(const LaidOutText&) = delete;
    LaidOutText& operator=(const LaidOutText&) = delete;

    double width() const { return m_width; }
    double height() const { return m_height; }
    int lineCount() const { return m_lineCount; }

    // Draws the lines with their top-left corner at origin, in the style's colour.
    void draw(QPainter& painter, QPointF origin) const;

private:
    void runLines(double maxWidth);
    bool softWrapped() const;
    // The text with its line maxLines cut to fit width together with ellipsis.
    QString elided(const QString& text, const QFont& font, double maxWidth, int maxLines,
                   const QString& ellipsis) const;

    std::unique_ptr<QTextLayout> m_layout;
    QColor m_color;
    double m_lineHeightFactor = 0; // 0: the face's own line height
    double m_fontSize = 0;
    int m_maxLines = 0;
    int m_lineCount = 0;
    double m_width = 0;
    double m_height = 0;
};

} // namespace orvella::printing
