/*
 * Turns an icon name into a pixmap and a tile's icon key into an accent colour, both by walking a
 * fixed table and taking the first row whose word occurs in the name. When several words fit, the
 * order of the table decides, not their place in the name. settingsIcon passes the row's outline
 * with the caller's colour and size to outlineIconPixmap, and iconBadge sets such a pixmap in a
 * styled label. A name that fits no row still gets a result, a plain circle or a blue.
 */
#include "settings/ui/settings_icons.h"

#include "core/ui/theme_roles.h"
#include "core/widgets/outline_icon.h"

#include <QLabel>

#include <array>
#include <utility>

namespace orvella::settings {

namespace {

// The rows of the table name this type each time because std::array cannot deduce its element type
// from bare braces; the number of rows is then deduced too, so a new row needs no count changed.
struct Outline {
    // Matched with case, anywhere in the name. A word held inside a longer one must stand below
    // it: "profile" holds "file", "userRole" holds "user" and "chevronDown" holds "chevron", so
    // the shorter word placed first would take the longer name's icon.
    const char* word;
    // Just the shapes, with no enclosing svg element, colour or size of their own.
    const char* svg;
};

// Looked up by the first word the name holds, so "cash_bank" comes before "cash" and "bank".
constexpr std::array kOutlines {
    Outline { "profile", "<circle cx='12' cy='8' r='4'/><path d='M4 21c0-4 4-6 8-6s8 2 8 6'/>" },
    Outline { "print",
        "<path d='M6 9V3h12v6'/><rect x='3' y='9' width='18' height='8' rx='2'/><path d='M6 14h12v7H6z'/>" },
    Outline { "sales", "<path d='M6 7h12l1 14H5z'/><path d='M9 10V6a3 3 0 0 1 6 0v4'/>" },
    Outline { "dashboard",
        "<rect x='3' y='3' width='7' height='9' rx='1'/><rect x='14' y='3' width='7' height='5' rx='1'/>"
        "<rect x='14' y='12' width='7' height='9' rx='1'/><rect x='3' y='16' width='7' height='5' rx='1'/>" },
    Outline { "userRole",
        "<circle cx='9' cy='8' r='3.5'/><path d='M2.5 20c0-3.5 3-5.5 6.5-5.5s6.5 2 6.5 5.5'/>"
        "<path d='M16 4.5a3.5 3.5 0 0 1 0 7'/><path d='M18 14.8c2 .7 3.5 2.4 3.5 5.2'/>" },
    Outline { "cash_bank",
        "<path d='M3 10l9-6 9 6'/><path d='M5 10v8M9.5 10v8M14.5 10v8M19 10v8'/><path d='M3 21h18'/>" },
    Outline { "cash",
        "<rect x='2' y='6' width='20' height='12' rx='2'/><circle cx='12' cy='12' r='2.5'/><path d='M6 "
        "12h1M17 12h1'/>" },
    Outline {
        "bank", "<path d='M3 9l9-5 9 5z'/><path d='M6 12v6M10 12v6M14 12v6M18 12v6'/><path d='M3 21h18'/>" },
    Outline {
        "cheque", "<rect x='2' y='5' width='20' height='14' rx='2'/><path d='M6 10h8M6 14h5M16 14h2'/>" },
    Outline { "currency",
        "<circle cx='12' cy='12' r='9'/><path d='M15 9.5c-.5-1-1.6-1.5-3-1.5-1.7 0-3 .9-3 2s1.3 1.7 3 2"
        " 3 .9 3 2-1.3 2-3 2c-1.4 0-2.5-.5-3-1.5'/><path d='M12 6v2M12 16v2'/>" },
    Outline { "barcode", "<path d='M3 5v14M6.5 5v14M9 5v14M12.5 5v14M15 5v14M18 5v14M21 5v14'/>" },
    Outline { "chevronDown", "<path d='M6 9l6 6 6-6'/>" },
    Outline { "chevronUp", "<path d='M6 15l6-6 6 6'/>" },
    Outline { "chevron", "<path d='M9 6l6 6-6 6'/>" },
    Outline { "logout",
        "<path d='M9 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h4'/><path d='M16 17l5-5-5-5'/><path d='M21 12H9'/>" },
    Outline { "edit", "<path d='M4 20h4L19 9l-4-4L4 16z'/><path d='M13.5 6.5l4 4'/>" },
    Outline {
        "lock", "<rect x='4' y='11' width='16' height='10' rx='2'/><path d='M8 11V7a4 4 0 0 1 8 0v4'/>" },
    Outline { "phone",
        "<path d='M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a2 2 0 0 1-2 2A16 16 0 0 1 3 6a2 2 0 0 1 "
        "2-2z'/>" },
    Outline { "pin",
        "<path d='M12 21s-7-6-7-11a7 7 0 0 1 14 0c0 5-7 11-7 11z'/><circle cx='12' cy='10' r='2.5'/>" },
    Outline { "wallet",
        "<rect x='3' y='6' width='18' height='14' rx='2'/><path d='M3 10h18'/><path d='M16 14h2'/>" },
    Outline { "store",
        "<path d='M3 9l2-5h14l2 5'/><path d='M3 9h18v1a3 3 0 0 1-6 0 3 3 0 0 1-6 0 3 3 0 0 1-6 0z'/>"
        "<path d='M5 13v8h14v-8'/>" },
    Outline { "file", "<path d='M6 3h9l4 4v14H6z'/><path d='M9 12h6M9 16h6'/>" },
    Outline { "camera", "<path d='M4 8h3l2-3h6l2 3h3v11H4z'/><circle cx='12' cy='13' r='3.5'/>" },
    Outline { "image",
        "<rect x='3' y='4' width='18' height='16' rx='2'/><circle cx='9' cy='10' r='2'/><path d='M21 "
        "16l-5-5-9 9'/>" },
    Outline { "tag", "<path d='M3 12V4h8l10 10-8 8z'/><circle cx='7.5' cy='8.5' r='1.5'/>" },
    Outline { "save", "<path d='M5 3h11l3 3v15H5z'/><path d='M8 3v5h7V3'/><path d='M8 13h8v6H8z'/>" },
    Outline { "arrow", "<path d='M5 12h14M13 6l6 6-6 6'/>" },
    Outline { "user", "<circle cx='12' cy='8' r='4'/><path d='M4 21c0-4 4-6 8-6s8 2 8 6'/>" },
    Outline { "building",
        "<path d='M4 21V4h10v17'/><path d='M14 9h6v12'/><path d='M7 8h4M7 12h4M7 16h4M3 21h18'/>" },
};

// The same order rule applies here: "cash_bank" stands above "cash" and "bank". The 11 must equal
// the number of rows. One row more does not compile; one fewer leaves a null word, which counts as
// an empty string, is found in every key and so keeps the fallback from being reached. Colours are
// 0xAARRGGBB, with FF for opaque.
constexpr std::array<std::pair<const char*, QRgb>, 11> kAccents { {
    { "profile", 0xFF6366F1 },
    { "print", 0xFF0EA5E9 },
    { "sales", 0xFF22C55E },
    { "dashboard", 0xFFF59E0B },
    { "userRole", 0xFF8B5CF6 },
    { "cash_bank", 0xFF14B8A6 },
    { "cash", 0xFF16A34A },
    { "bank", 0xFF2563EB },
    { "cheque", 0xFFEA580C },
    { "currency", 0xFFEAB308 },
    { "barcode", 0xFFEC4899 },
} };

} // namespace

QPixmap settingsIcon(const QString& name, const QColor& colour, int size)
{
    for (const Outline& outline : kOutlines) {
        // "assets/cash_bank.svg" passes the first five rows and stops at the sixth, "cash_bank";
        // "assets/cash.svg" passes that one too and stops at "cash".
        if (name.contains(QLatin1String(outline.word)))
            return outlineIconPixmap(QByteArray(outline.svg), colour, size);
    }
    // An empty or unknown name ends here, so a mistyped name shows as a circle instead of failing.
    return outlineIconPixmap(QByteArrayLiteral("<circle cx='12' cy='12' r='8'/>"), colour, size);
}

QColor iconAccent(const QString& iconKey)
{
    for (const auto& [word, colour] : kAccents) {
        if (iconKey.contains(QLatin1String(word)))
            return QColor::fromRgba(colour);
    }
    // The same blue as the "bank" row. This constructor ignores the alpha byte and gives an opaque
    // colour, while fromRgba above keeps it.
    return QColor(0xFF2563EB);
}

QLabel* iconBadge(const QString& name, int side, int iconSize, int radius, QWidget* parent)
{
    auto* badge = new QLabel(parent);
    badge->setFixedSize(side, side);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(settingsIcon(name, ui::role::kPrimary, iconSize));
    // radius is in pixels, so half of side makes the badge a circle.
    badge->setStyleSheet(QStringLiteral("background: #E0F2FE; border-radius: %1px;").arg(radius));
    return badge;
}

} // namespace orvella::settings
