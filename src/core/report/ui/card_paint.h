#pragma once

#include "core/report/ui/report_glyphs.h"
#include "core/ui/style_kit.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Small drawing steps the report cards share.
namespace orvella::card_paint {

inline const QColor kInk(0x1E, 0x29, 0x3B);
inline const QColor kMuted(0x64, 0x74, 0x8B);
inline const QColor kBorder(0xE2, 0xE8, 0xF0);
inline const QColor kSurface(0xF8, 0xFA, 0xFC);
inline const QColor kBrand(0x24, 0x36, 0x42);

// The report cards' font: the application's at a pixel size.
inline QFont font(int pixelSize, int weight = QFont::Normal)
{
    return ui::pixelFont(pixelSize, weight);
}
// The card's white box with its border (brand-tinted while hovered).
void cardBox(QPainter& painter, const QRect& rect, bool hovered);
// A text in one line inside rect, cut with an ellipsis; gives the width it took.
int text(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
         Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A rounded chip of text at the right (right-aligned at rect's right) or left edge; gives its box.
QRect chip(QPainter& painter, const QRect& rect, const QString& text, const QColor& fore, const QColor& back,
           bool alignRight, int pixelSize = 12);
// An icon button's box (square, side s) and its look.
void iconButton(QPainter& painter, const QRect& box, report_glyphs::Glyph glyph, bool hovered);
// color seen through at alpha (0 to 255): a chip's or a hover's tint.
QColor faded(QColor color, int alpha);
// A person's initial, centred in a brand-tinted rounded box.
void initialBadge(QPainter& painter, const QRect& box, const QString& initial);

} // namespace orvella::card_paint
