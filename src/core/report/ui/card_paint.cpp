/*
 * Paints the small parts report cards are made of: boxes, single-line texts, chips, icon buttons
 * and initial badges. The chip and the badge draw their own shape first and then hand the label to
 * the shared text step. Painter changes sit between save and restore, so a caller's pen, brush and
 * font survive each call.
 */
#include "core/report/ui/card_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace orvella::card_paint {

void cardBox(QPainter& painter, const QRect& rect, bool hovered)
{
    painter.save();
    painter.setPen(QPen(hovered ? kBrand : kBorder, 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the 1 wide line on pixels and keeps it inside rect.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.restore();
}

int text(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
         Qt::Alignment align)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    // The width returned below is that of the shortened text, so a caller can place something
    // right after it.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, int(align) | Qt::TextSingleLine, shown);
    painter.restore();
    return metrics.horizontalAdvance(shown);
}

QRect chip(QPainter& painter, const QRect& rect, const QString& label, const QColor& fore, const QColor& back,
           bool alignRight, int pixelSize)
{
    const QFont f = font(pixelSize, QFont::DemiBold);
    const QFontMetrics metrics(f);
    // A label 40 wide gives a chip 60 wide; the text area is 8 in on each side, 44, so it fits
    // uncut. In a narrower rect the label is elided.
    const int width = qMin(rect.width(), metrics.horizontalAdvance(label) + 20);
    const int height = metrics.height() + 6;
    const int top = rect.center().y() - height / 2;
    // QRect::right() is left + width - 1, hence the + 1: for a rect from 0, 100 wide, a 60 wide
    // chip starts at 40.
    const QRect box(alignRight ? rect.right() - width + 1 : rect.left(), top, width, height);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    painter.drawRoundedRect(box, height / 2.0, height / 2.0);
    painter.restore();
    text(painter, box.adjusted(8, 0, -8, 0), label, f, fore, Qt::AlignCenter);
    return box;
}

void iconButton(QPainter& painter, const QRect& box, report_glyphs::Glyph glyph, bool hovered)
{
    painter.save();
    painter.setPen(QPen(hovered ? kBrand : kBorder, 1));
    painter.setBrush(hovered ? kSurface : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.restore();
    // A box 28 wide gives an inset of 7 and a glyph 14 wide.
    const int inset = box.width() / 4;
    report_glyphs::paint(painter, QRectF(box.adjusted(inset, inset, -inset, -inset)), glyph, kBrand);
}

QColor faded(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

void initialBadge(QPainter& painter, const QRect& box, const QString& initial)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded(kBrand, 30));
    painter.drawRoundedRect(box, 8, 8);
    painter.restore();
    text(painter, box, initial, font(16, QFont::Bold), kBrand, Qt::AlignCenter);
}

} // namespace orvella::card_paint
