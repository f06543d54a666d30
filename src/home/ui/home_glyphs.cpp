/*
 * Turns a glyph value into line art. The path markup chosen by body goes through document, which
 * adds colour and line settings, and icon and pixmap make Qt images of the result. Quick-action
 * entries first pass through forGridIcon to find their glyph. Nothing is cached here, so each call
 * builds its picture again.
 */
#include "home/ui/home_glyphs.h"

#include "core/ui/line_icon_painter.h"

#include <QGuiApplication>

namespace orvella::home::glyphs {

namespace {

// Returns only the inner SVG elements; lineIconSvg gets them as they are. The adjacent raw
// literals of a case join into one string, and string literals live for the whole program, so the
// returned pointer stays valid. A new Glyph value needs a case here, or its picture has no shapes.
const char* body(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Cart:
        return R"(<circle cx="9" cy="20" r="1.5"/><circle cx="17" cy="20" r="1.5"/>)"
               R"(<path d="M3 4h2l2.4 11.2a1 1 0 0 0 1 .8h8.8a1 1 0 0 0 1-.8L20 8H6.2"/>)";
    case Glyph::Register:
        return R"(<rect x="3" y="4" width="18" height="11" rx="2"/><path d="M8 19h8"/><path d="M12 15v4"/>)"
               R"(<path d="M7 9h4"/>)";
    case Glyph::People:
        return R"(<circle cx="9" cy="8" r="3"/><path d="M3.5 20a5.5 5.5 0 0 1 11 0"/>)"
               R"(<circle cx="17" cy="9" r="2.2"/><path d="M16 14.2a4.5 4.5 0 0 1 5 4.8"/>)";
    case Glyph::Bag:
        return R"(<path d="M5 8h14l-1 13H6z"/><path d="M9 10.5V6.5a3 3 0 0 1 6 0v4"/>)";
    case Glyph::Box:
        return R"(<path d="M21 7.5 12 3 3 7.5v9L12 21l9-4.5z"/><path d="M3 7.5 12 12l9-4.5"/><path d="M12 12v9"/>)";
    case Glyph::Clock:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)";
    case Glyph::Layers:
        return R"(<path d="M12 3 3 7.5l9 4.5 9-4.5z"/><path d="M3 12l9 4.5 9-4.5"/><path d="M3 16.5l9 4.5 9-4.5"/>)";
    case Glyph::ReportChart:
        return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M8 17v-4"/><path d="M12 17V8"/>)"
               R"(<path d="M16 17v-6"/>)";
    case Glyph::List:
        // The strokes 0.01 long at x 4 mark the rows; their heights 6, 12 and 18 must stay those
        // of the long lines.
        return R"(<path d="M9 6h11"/><path d="M9 12h11"/><path d="M9 18h11"/><path d="M4 6h.01"/>)"
               R"(<path d="M4 12h.01"/><path d="M4 18h.01"/>)";
    case Glyph::Clipboard:
        return R"(<rect x="5" y="4" width="14" height="17" rx="2"/><path d="M9 2.5h6v3H9z"/>)"
               R"(<path d="M8.5 11h7"/><path d="M8.5 15h5"/>)";
    case Glyph::RisingTrend:
        return R"(<path d="M3 17l6-6 4 4 8-8"/><path d="M15 7h6v6"/>)";
    case Glyph::Ledger:
        return R"(<path d="M4 4.5A1.5 1.5 0 0 1 5.5 3H20v15H5.5A1.5 1.5 0 0 0 4 19.5z"/>)"
               R"(<path d="M4 19.5A1.5 1.5 0 0 0 5.5 21H20v-3"/><path d="M8 7h8"/><path d="M8 11h6"/>)";
    case Glyph::MoneyIn:
        return R"(<path d="M12 3v11"/><path d="M7.5 9.5 12 14l4.5-4.5"/>)"
               R"(<path d="M4 15v4a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-4"/>)";
    // The tray is the same path as in MoneyIn; only the arrow turns, with its tip at y 3 instead
    // of y 14.
    case Glyph::MoneyOut:
        return R"(<path d="M12 14V3"/><path d="M7.5 7.5 12 3l4.5 4.5"/>)"
               R"(<path d="M4 15v4a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-4"/>)";
    case Glyph::Percent:
        return R"(<path d="M19 5 5 19"/><circle cx="7" cy="7" r="2.5"/><circle cx="17" cy="17" r="2.5"/>)";
    case Glyph::Printer:
        return R"(<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="2"/><path d="M7 14h10v7H7z"/>)";
    case Glyph::Pin:
        return R"(<path d="M12 21s-7-6.2-7-11.5a7 7 0 0 1 14 0C19 14.8 12 21 12 21z"/>)"
               R"(<circle cx="12" cy="9.5" r="2.5"/>)";
    case Glyph::Badge:
        return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><circle cx="9" cy="11" r="2"/>)"
               R"(<path d="M6 16a3 3 0 0 1 6 0"/><path d="M14 10h4"/><path d="M14 14h3"/>)";
    case Glyph::Receipt:
        return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/>)"
               R"(<path d="M9 8h6"/><path d="M9 11.5h6"/><path d="M9 15h4"/>)";
    case Glyph::Category:
        return R"(<rect x="3" y="3" width="7" height="7" rx="1.5"/><rect x="14" y="3" width="7" height="7" rx="1.5"/>)"
               R"(<rect x="3" y="14" width="7" height="7" rx="1.5"/><circle cx="17.5" cy="17.5" r="3.5"/>)";
    // Three squares are those of Category. The fourth fills the area from 14 to 21 that the circle
    // covers there (17.5 plus or minus 3.5).
    case Glyph::Squares:
        return R"(<rect x="3" y="3" width="7" height="7" rx="1.5"/><rect x="14" y="3" width="7" height="7" rx="1.5"/>)"
               R"(<rect x="3" y="14" width="7" height="7" rx="1.5"/><rect x="14" y="14" width="7" height="7" rx="1.5"/>)";
    // This is RisingTrend mirrored about y 12: the start at 17 becomes 24 - 17 = 7 and each
    // vertical step changes sign. A change to one has to be mirrored in the other.
    case Glyph::FallingTrend:
        return R"(<path d="M3 7l6 6 4-4 8 8"/><path d="M15 17h6v-6"/>)";
    case Glyph::House:
        return R"(<path d="M3 10.5 12 3l9 7.5"/><path d="M5 9v11a1 1 0 0 0 1 1h4v-6h4v6h4a1 1 0 0 0 1-1V9"/>)";
    case Glyph::Gear:
        // Eight teeth stand around a ring of radius 6.5. The top one runs from y 2.5 to 5.5, which
        // is where the ring begins (12 - 6.5), so the radius and the teeth have to change
        // together.
        return R"(<circle cx="12" cy="12" r="3"/><path d="M12 2.5v3"/><path d="M12 18.5v3"/><path d="M2.5 12h3"/>)"
               R"(<path d="M18.5 12h3"/><path d="M5.3 5.3l2.1 2.1"/><path d="M16.6 16.6l2.1 2.1"/>)"
               R"(<path d="M5.3 18.7l2.1-2.1"/><path d="M16.6 7.4l2.1-2.1"/><circle cx="12" cy="12" r="6.5"/>)";
    case Glyph::Storefront:
        return R"(<path d="M4 10v10h16V10"/><path d="M3 10l2-6h14l2 6z"/><path d="M9 20v-6h6v6"/>)";
    case Glyph::BranchArrow:
        return R"(<path d="M7 21V3"/><path d="M4 6l3-3 3 3"/><path d="M7 14c0-4 3.5-6 10-6"/><path d="M14 5l3 3-3 3"/>)";
    case Glyph::PieChart:
        return R"(<path d="M21 12A9 9 0 1 1 12 3v9z"/><path d="M15 3.5A9 9 0 0 1 20.5 9H15z"/>)";
    case Glyph::Calendar:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18"/><path d="M8 3v4"/>)"
               R"(<path d="M16 3v4"/>)";
    case Glyph::ArrowForward:
        return R"(<path d="M5 12h14"/><path d="M13 6l6 6-6 6"/>)";
    case Glyph::Refresh:
        return R"(<path d="M20 11a8 8 0 1 0-2.3 5.7"/><path d="M20 4v7h-7"/>)";
    }
    // Every enumerator has a case above, so only a value cast from outside the enum gets here.
    // Leaving out a default lets the compiler warn when a new glyph has no case.
    return "";
}

// The two looks differ only in the numbers passed on: 2 and 0.18 when filled, 1.6 and the default
// last argument otherwise. The shapes are the same, so switching between them doesn't move the
// picture.
QByteArray document(Glyph glyph, const QColor& color, bool filled)
{
    if (filled)
        return ui::lineIconSvg(body(glyph), color, 2, 0.18);
    return ui::lineIconSvg(body(glyph), color, 1.6);
}

} // namespace

// Each case has a glyph of its own, so no two of these entries look alike. The glyphs from Receipt
// onward in the enum are not used here; callers name them directly.
Glyph forGridIcon(GridIcon icon)
{
    switch (icon) {
    case GridIcon::Sale:
        return Glyph::Cart;
    case GridIcon::PosSale:
        return Glyph::Register;
    case GridIcon::Parties:
        return Glyph::People;
    case GridIcon::Purchase:
        return Glyph::Bag;
    case GridIcon::Products:
        return Glyph::Box;
    case GridIcon::DueList:
        return Glyph::Clock;
    case GridIcon::Stock:
        return Glyph::Layers;
    case GridIcon::Reports:
        return Glyph::ReportChart;
    case GridIcon::SalesList:
        return Glyph::List;
    case GridIcon::PurchaseList:
        return Glyph::Clipboard;
    case GridIcon::LossProfit:
        return Glyph::RisingTrend;
    case GridIcon::Ledger:
        return Glyph::Ledger;
    case GridIcon::Income:
        return Glyph::MoneyIn;
    case GridIcon::Expense:
        return Glyph::MoneyOut;
    case GridIcon::Tax:
        return Glyph::Percent;
    case GridIcon::CustomPrint:
        return Glyph::Printer;
    case GridIcon::Branch:
        return Glyph::Pin;
    case GridIcon::Hrm:
        return Glyph::Badge;
    }
    // An entry without a case shows the same box as Products instead of an empty square.
    return Glyph::Box;
}

// The SVG is composed again on each call, so a widget that repaints often can keep the result, as
// HomeGridCards does with its picture.
QIcon icon(Glyph glyph, const QColor& color, bool filled)
{
    return ui::svgLineIcon(document(glyph, color, filled));
}

QPixmap pixmap(Glyph glyph, const QColor& color, int size, bool filled)
{
    // The application's ratio is the highest among the screens, so the picture has enough pixels
    // on each of them; without an application object it is 1. At a ratio of 2 a size of 20 gives
    // up to 40 x 40 real pixels, which is why the painting code uses the pixmap's own size as its
    // source rectangle.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    return icon(glyph, color, filled).pixmap(QSize(size, size), ratio);
}

} // namespace orvella::home::glyphs
