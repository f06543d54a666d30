#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>

// The outline glyphs of the shell: the thirteen sidebar items, the header's buttons, the offline
// cover and the social links. Each is a set of 24 x 24 vector paths stroked 1.5 wide with round
// caps and joins, in the colour the caller gives.
namespace orvella::shell_glyphs {

enum class Glyph {
    House,
    Package,
    PlusCircle,
    HandTruck,
    Receipt,
    ShoppingBag,
    RingNote,
    Calculator,
    People,
    RisingCurve,
    CodeDocument,
    Branch,
    Gear,
    ChevronLeft,
    CollapseSidebar,
    Menu,
    WifiOff,
    SocialFacebook,
    SocialX,
    SocialLinkedIn,
};

// The glyph as an SVG document in `color`.
QByteArray svg(Glyph glyph, const QColor& color);
// An icon that draws the glyph sharply at any size.
QIcon icon(Glyph glyph, const QColor& color);

} // namespace orvella::shell_glyphs
