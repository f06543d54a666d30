/*
 * Turns a glyph value into an SVG document or an icon. Both go through one path: body() picks the
 * elements, svg() wraps them with the colour and the stroke width, and icon() builds on svg(). The
 * colour is fixed at the call, so a glyph in another colour needs another call.
 */
#include "core/shell/shell_glyphs.h"

#include "core/ui/line_icon_painter.h"

namespace orvella::shell_glyphs {

namespace {

// The drawing of each glyph: SVG elements on a 24 x 24 grid, stroked in the caller's colour.
const char* body(Glyph glyph)
{
    // The switch has no default, so compilers that warn about unhandled enumerators can point out
    // a glyph without a drawing. A value outside the enumeration falls through to the empty text.
    // The results are string literals, so they outlive every caller and must not be freed.
    switch (glyph) {
    case Glyph::House:
        // Capital path letters take grid positions and small ones take offsets: the roof goes from
        // 3,10.5 to 12,3, and l9 7.5 brings it to 21,10.5. The door is the notch h4v-6h4v6h4 in
        // the floor line.
        return R"(<path d="M3 10.5 12 3l9 7.5"/><path d="M5 9v11a1 1 0 0 0 1 1h4v-6h4v6h4a1 1 0 0 0 1-1V9"/>)";
    case Glyph::Package:
        // The last path joins the middles of two parallel edges: 7.5,5.25 lies halfway from 3,7.5
        // to 12,3, and its end 16.5,9.75 halfway from 12,12 to 21,7.5.
        return R"(<path d="M21 7.5 12 3 3 7.5v9L12 21l9-4.5z"/><path d="M3 7.5 12 12l9-4.5"/>)"
               R"(<path d="M12 12v9"/><path d="M7.5 5.25l9 4.5"/>)";
    case Glyph::PlusCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 8v8"/><path d="M8 12h8"/>)";
    case Glyph::HandTruck:
        // The parts meet by their numbers: the base line starts at 11.5, the wheel's right edge
        // (9.5 + 2), and the upper box ends at y 9.5, where the lower one begins.
        return R"(<path d="M2.5 3.5h2.2L8 17"/><circle cx="9.5" cy="19" r="2"/><path d="M11.5 19h9"/>)"
               R"(<path d="M10 9.5h8v6h-8z"/><path d="M11.5 4.5h5v5h-5z"/>)";
    case Glyph::Receipt:
        // The zigzag at the foot moves 2 left each time and alternates between y 21 and 19.5, from
        // x 18 to x 6.
        return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/>)"
               R"(<path d="M9 8h6"/><path d="M9 11.5h6"/><path d="M9 15h4"/>)";
    case Glyph::ShoppingBag:
        return R"(<path d="M5 8h14l-1 13H6z"/><path d="M9 10.5V6.5a3 3 0 0 1 6 0v4"/>)";
    case Glyph::RingNote:
        return R"(<rect x="5" y="4" width="14" height="17" rx="1.5"/>)"
               R"(<path d="M9 2.5v3"/><path d="M12 2.5v3"/><path d="M15 2.5v3"/>)"
               R"(<path d="M8.5 10h7"/><path d="M8.5 13.5h7"/><path d="M8.5 17h4"/>)";
    case Glyph::Calculator:
        return R"(<rect x="3" y="3" width="18" height="18" rx="2.5"/><path d="M12 3v18"/><path d="M3 12h18"/>)"
               R"(<path d="M7.5 5.5v4"/><path d="M5.5 7.5h4"/><path d="M15 6l3 3"/><path d="M18 6l-3 3"/>)"
               R"(<path d="M5.5 16.5h4"/><path d="M14.5 15.5h4"/><path d="M14.5 17.5h4"/>)";
    case Glyph::People:
        // The side figures mirror each other about x 12 (5.5 + 18.5 = 24), which is why their arcs
        // differ in the sweep flag and the sign of the x offset.
        return R"(<circle cx="12" cy="8" r="3"/><path d="M6.5 20a5.5 5.5 0 0 1 11 0"/>)"
               R"(<circle cx="5.5" cy="10" r="2"/><path d="M2 18.5a3.5 3.5 0 0 1 4.2-3.4"/>)"
               R"(<circle cx="18.5" cy="10" r="2"/><path d="M22 18.5a3.5 3.5 0 0 0-4.2-3.4"/>)";
    case Glyph::RisingCurve:
        return R"(<path d="M3 3v18h18"/><path d="M6.5 16.5c3 0 4.5-2.5 6-5.5s3-4.5 6.5-4.5"/><path d="M16 6.5h3v3"/>)";
    case Glyph::CodeDocument:
        return R"(<path d="M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8z"/><path d="M14 3v5h5"/>)"
               R"(<path d="M10 12l-2 2 2 2"/><path d="M14 12l2 2-2 2"/>)";
    case Glyph::Branch:
        return R"(<path d="M7 21V3"/><path d="M4 6l3-3 3 3"/><path d="M7 14c0-4 3.5-6 10-6"/><path d="M14 5l3 3-3 3"/>)";
    case Glyph::Gear:
        // The outline has 32 points, four for each of eight teeth, symmetric about 12,12 (21.33 +
        // 2.67 = 24). Changing one tooth alone breaks that.
        return R"(<circle cx="12" cy="12" r="3"/>)"
               R"(<path d="M18.73 10.07 L21.33 10.19 L21.33 13.81 L18.73 13.93 L18.12 15.39 L19.88 17.31 L17.31 19.88 )"
               R"(L15.39 18.12 L13.93 18.73 L13.81 21.33 L10.19 21.33 L10.07 18.73 L8.61 18.12 L6.69 19.88 L4.12 17.31 )"
               R"(L5.88 15.39 L5.27 13.93 L2.67 13.81 L2.67 10.19 L5.27 10.07 L5.88 8.61 L4.12 6.69 L6.69 4.12 L8.61 5.88 )"
               R"(L10.07 5.27 L10.19 2.67 L13.81 2.67 L13.93 5.27 L15.39 5.88 L17.31 4.12 L19.88 6.69 L18.12 8.61Z"/>)";
    case Glyph::ChevronLeft:
        return R"(<path d="M15 5l-7 7 7 7"/>)";
    case Glyph::CollapseSidebar:
        return R"(<path d="M3 6h4"/><path d="M3 12h4"/><path d="M3 18h4"/><path d="M10.5 4v16"/>)"
               R"(<path d="M19 8l-4 4 4 4"/>)";
    case Glyph::Menu:
        return R"(<path d="M4 6h16"/><path d="M4 12h16"/><path d="M4 18h16"/>)";
    case Glyph::WifiOff:
        // The line h.01 is almost without length; the round caps make it a dot.
        return R"(<path d="M2 8.8a15 15 0 0 1 20 0"/><path d="M5.2 12.3a10.5 10.5 0 0 1 13.6 0"/>)"
               R"(<path d="M8.6 15.8a5.5 5.5 0 0 1 6.8 0"/><path d="M12 19.5h.01"/><path d="M3 3l18 18"/>)";
    case Glyph::SocialFacebook:
        return R"(<rect x="3" y="3" width="18" height="18" rx="5"/><path d="M14.5 7.5h-1.5a2 2 0 0 0-2 2V18"/><path d="M9 12h5"/>)";
    case Glyph::SocialX:
        return R"(<rect x="3" y="3" width="18" height="18" rx="5"/><path d="M8 8l8 8"/><path d="M16 8l-8 8"/>)";
    case Glyph::SocialLinkedIn:
        return R"(<rect x="3" y="3" width="18" height="18" rx="5"/><path d="M8 11v5"/><path d="M8 8v.01"/>)"
               R"(<path d="M11.5 16v-5"/><path d="M11.5 13.2a2.2 2.2 0 0 1 4.4 0V16"/>)";
    }
    return "";
}

} // namespace

QByteArray svg(Glyph glyph, const QColor& color)
{
    return ui::lineIconSvg(body(glyph), color, 1.5);
}

QIcon icon(Glyph glyph, const QColor& color)
{
    return ui::svgLineIcon(svg(glyph, color));
}

} // namespace orvella::shell_glyphs
