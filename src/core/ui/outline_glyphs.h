#pragma once

// Line glyphs that several screens draw alike, as SVG outlines on a 24 x 24 grid (the elements
// inside <svg>, for outlineIconPixmap). A screen's own icon set names these for the shapes it
// shares and keeps its own outlines for the rest.
namespace orvella::ui::glyph {

// A magnifying glass.
inline constexpr char kSearch[] = R"(<circle cx="11" cy="11" r="6"/><path d="M16 16l4 4"/>)";
// A cross.
inline constexpr char kClose[] = R"(<path d="M6 6l12 12M18 6L6 18"/>)";
// A plus.
inline constexpr char kPlus[] = R"(<path d="M12 5v14M5 12h14"/>)";
// A rubbish bin with its lid and two ribs.
inline constexpr char kTrash[]
    = R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13"/><path d="M10 11v6M14 11v6"/>)";
// An open circle with an arrow head: reload.
inline constexpr char kRefresh[] = R"(<path d="M19 12a7 7 0 1 1-2.1-5"/><path d="M19 4v4h-4"/>)";
// A chevron pointing down.
inline constexpr char kChevronDown[] = R"(<path d="M6 9l6 6 6-6"/>)";
// A tick.
inline constexpr char kCheck[] = R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
// A chevron pointing right.
inline constexpr char kChevronRight[] = R"(<path d="M9 6l6 6-6 6"/>)";
// Three dots one above the other.
inline constexpr char kMoreVertical[]
    = R"(<circle cx="12" cy="5" r="1"/><circle cx="12" cy="12" r="1"/><circle cx="12" cy="19" r="1"/>)";
// A minus.
inline constexpr char kMinus[] = R"(<path d="M5 12h14"/>)";
// A pencil.
inline constexpr char kPencil[] = R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)";
// A framed picture with a sun and a hill.
inline constexpr char kPicture[]
    = R"(<rect x="3" y="4" width="18" height="16" rx="2"/><circle cx="8.5" cy="9.5" r="1.5"/><path d="M21 16l-5-5-9 9"/>)";
// A person: head and shoulders.
inline constexpr char kPerson[]
    = R"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7"/>)";
// Two people.
inline constexpr char kPeople[]
    = R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20c0-3.9 2.9-6.2 6.5-6.2s6.5 2.3 6.5 6.2"/><path d="M16 4.6a3.5 3.5 0 0 1 0 6.8M18 14c2.2.6 3.5 2.8 3.5 6"/>)";
// A calendar page with its rings.
inline constexpr char kCalendar[]
    = R"(<rect x="3.5" y="5" width="17" height="15" rx="2"/><path d="M3.5 10h17M8 3v4M16 3v4"/>)";
// A camera.
inline constexpr char kCamera[]
    = R"(<path d="M4 8h3l2-3h6l2 3h3a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V9a1 1 0 0 1 1-1z"/><circle cx="12" cy="13.5" r="3.5"/>)";
// A printer with its paper.
inline constexpr char kPrinter[]
    = R"(<path d="M7 9V4h10v5"/><rect x="4" y="9" width="16" height="7" rx="1.5"/><path d="M7 14h10v6H7z"/>)";
// An arrow up out of a tray.
inline constexpr char kUpload[]
    = R"(<path d="M12 16V4M7 9l5-5 5 5"/><path d="M4 15v4a1 1 0 0 0 1 1h14a1 1 0 0 0 1-1v-4"/>)";
// An open eye.
inline constexpr char kEye[]
    = R"(<path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z"/><circle cx="12" cy="12" r="3"/>)";
// Vertical bars of a barcode.
inline constexpr char kBarcode[] = R"(<path d="M4 5v14M7 5v14M10 5v14M14 5v14M16 5v14M20 5v14"/>)";
// A telephone handset.
inline constexpr char kPhone[]
    = R"(<path d="M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a1 1 0 0 1-1 1A16 16 0 0 1 4 5a1 1 0 0 1 1-1z"/>)";
// A map pin with its hole.
inline constexpr char kLocation[]
    = R"(<path d="M12 21s-7-6.2-7-11.5a7 7 0 0 1 14 0C19 14.8 12 21 12 21z"/><circle cx="12" cy="9.5" r="2.5"/>)";
// A cog.
inline constexpr char kGear[]
    = R"(<circle cx="12" cy="12" r="3"/><path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1"/>)";

} // namespace orvella::ui::glyph
