#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

namespace orvella::report_glyphs {

// The line icons of the report screens, drawn in one colour.
enum class Glyph {
    Pdf,        // a page with a folded corner and lines
    Sheet,      // a grid
    Search,
    Clear,      // a cross
    Calendar,
    Person,
    Chevron,    // pointing right
    Print,
    Share,
    Eye,
    Analytics,  // rising bars
    Money,
    Wallet,
    Receipt,
    Box,        // a parcel
    Chart,
    Ledger,
    Star,
    Warning,
    People,
    Download,   // an arrow down into a tray
    ArrowDown,
    ArrowUp,
};

// Paints the glyph into rect with lines of the given colour.
void paint(QPainter& painter, const QRectF& rect, Glyph glyph, const QColor& color);
QPixmap pixmap(Glyph glyph, int size, const QColor& color);
QIcon icon(Glyph glyph, int size, const QColor& color);

} // namespace orvella::report_glyphs
