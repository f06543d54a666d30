/*
 * Shows a glyph over an ink disc whose strength follows the mouse. The enter and leave handlers
 * keep the hover flag and request a repaint, while the base class supplies the pressed state that
 * paintEvent() reads.
 */
#include "core/shell/header_icon_button.h"

#include "core/shell/shell_colors.h"

#include <QPainter>

namespace orvella {

HeaderIconButton::HeaderIconButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Builds the icon for the default glyph, so a button nobody configures still has one to draw.
    setGlyph(m_glyph);
}

void HeaderIconButton::setGlyph(shell_glyphs::Glyph glyph)
{
    m_glyph = glyph;
    m_icon = shell_glyphs::icon(glyph, shell_colors::kHeaderGlyph);
    update();
}

void HeaderIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || m_hovered) {
        // The ink reaches radius 20 around the centre; the 32 x 32 box shows most of it.
        QColor ink = shell_colors::kHeaderGlyph;
        ink.setAlphaF(isDown() ? 0.14f : 0.07f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(rect()).center(), 16, 16);
    }
    // 32 - 18 leaves 14, so the glyph starts at 7, 7.
    const QRect glyphBox(QPoint((width() - 18) / 2, (height() - 18) / 2), QSize(18, 18));
    m_icon.paint(&painter, glyphBox);
}

void HeaderIconButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HeaderIconButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace orvella
