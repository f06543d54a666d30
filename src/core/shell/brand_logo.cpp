/*
 * Paints the logo by hand at each repaint and turns a left click into a signal. The constructor
 * fixes the height, or the whole size for the small kind, and paintEvent fits the drawing into
 * whatever box results. Both kinds share paintMark, which works on its own grid and leaves the
 * painter as it found it.
 */
#include "core/shell/brand_logo.h"

#include "core/shell/shell_colors.h"
#include "core/widgets/widget_colors.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvella {

namespace {

// The mark on a 44 x 44 grid: a gold rounded square holding an open ring and a dot.
void paintMark(QPainter& painter, const QRectF& box)
{
    // Saved so that the grid's scale, pen and brush do not leak into the word that the full logo
    // draws next.
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / 44.0, box.height() / 44.0);
    QLinearGradient fill(QPointF(0, 0), QPointF(44, 44));
    fill.setColorAt(0, QColor(0xFFF2C265));
    fill.setColorAt(1, QColor(0xFFD48F1F));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 40, 40), 12, 12);
    painter.fillPath(tile, fill);
    QPen ring(QColor(0xFF243642), 4.5, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // ring starts at 60 degrees and runs 300, which leaves the upper right open; the dot, at 45
    // degrees from the centre (22, 22), sits in that gap.
    painter.drawArc(QRectF(11, 11, 22, 22), 60 * 16, 300 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(30.5, 13.5), 3.2, 3.2);
    painter.restore();
}

} // namespace

BrandLogo::BrandLogo(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(kind == Kind::Full ? QStringLiteral("brandLogo") : QStringLiteral("smallLogo"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Orvella"));
    if (kind == Kind::Full)
        setFixedHeight(48);
    else
        setFixedSize(44, 44);
}

void BrandLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_kind == Kind::Small) {
        const qreal side = std::min(box.width(), box.height());
        paintMark(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)));
        return;
    }
    // Mark and word at their design sizes, scaled down together when the box is narrower.
    QFont word = widget_colors::font(24, 800);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    const QFontMetricsF metrics(word);
    const QString text = QStringLiteral("Orvella");
    const qreal markSide = 40;
    const qreal gap = 10;
    const qreal designWidth = markSide + gap + metrics.horizontalAdvance(text);
    const qreal designHeight = 44;
    // The 1.0 keeps the logo from growing past its design size. With a design width of 160, a box
    // 120 wide and 48 high gives min(1, 0.75, 1.09) = 0.75.
    const qreal scale = std::min({1.0, box.width() / designWidth, box.height() / designHeight});
    painter.translate(box.left() + (box.width() - designWidth * scale) / 2, box.top() + (box.height() - designHeight * scale) / 2);
    painter.scale(scale, scale);
    paintMark(painter, QRectF(0, 2, markSide, markSide));
    painter.setFont(word);
    painter.setPen(Qt::white);
    // drawText takes the baseline, so the ascent is added to the top of the centred line.
    painter.drawText(QPointF(markSide + gap, (designHeight - metrics.height()) / 2 + metrics.ascent()), text);
}

void BrandLogo::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the box cancels the click. The base call below still uses this widget, so
    // a slot of pressed() must not delete it directly.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT pressed();
    QWidget::mouseReleaseEvent(event);
}

} // namespace orvella
