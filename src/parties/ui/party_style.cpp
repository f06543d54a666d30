/*
 * Gives the party screens one look: colours by party type, outline icons, two button styles, a
 * caption and a round picture painter. The functions keep no state. An icon goes from its
 * enumerator through outline() to an SVG fragment, which pixmap() has drawn in a colour and size
 * and icon() wraps for buttons and menus.
 */
#include "parties/ui/party_style.h"

#include "core/ui/button_look.h"
#include "core/ui/outline_glyphs.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/outline_icon.h"
#include "parties/logic/party_type.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace orvella::parties::party_style {

namespace {

const char* outline(Icon icon)
{
    // There is no default case, so a compiler that checks enum switches can point out a new Icon
    // that has no drawing yet.
    switch (icon) {
    case Icon::Person:
        return ui::glyph::kPerson;
    case Icon::PersonAdd:
        return R"(<circle cx="10" cy="8" r="4"/><path d="M2 21c0-4.4 3.6-7 8-7 1.6 0 3 .3 4.2.9"/><path d="M19 14v6M16 17h6"/>)";
    case Icon::People:
        return ui::glyph::kPeople;
    case Icon::Camera:
        return ui::glyph::kCamera;
    case Icon::Gallery:
        return ui::glyph::kPicture;
    case Icon::Search:
        return ui::glyph::kSearch;
    case Icon::Close:
        return ui::glyph::kClose;
    case Icon::Plus:
        return ui::glyph::kPlus;
    case Icon::AddCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 8v8M8 12h8"/>)";
    case Icon::RemoveCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12h8"/>)";
    case Icon::ChevronDown:
        return ui::glyph::kChevronDown;
    case Icon::ChevronUp:
        return R"(<path d="M6 15l6-6 6 6"/>)";
    case Icon::ChevronRight:
        return ui::glyph::kChevronRight;
    case Icon::Check:
        return ui::glyph::kCheck;
    case Icon::More:
        return ui::glyph::kMoreVertical;
    case Icon::Refresh:
        return ui::glyph::kRefresh;
    case Icon::Delete:
        return ui::glyph::kTrash;
    case Icon::Phone:
        return ui::glyph::kPhone;
    case Icon::Wallet:
        return R"(<rect x="3" y="6" width="18" height="14" rx="2.5"/><path d="M16 13h2M5 6l11-2.5"/>)";
    case Icon::Location:
        return ui::glyph::kLocation;
    }
    return "";
}

} // namespace

QColor typeColor(const std::optional<QString>& type)
{
    // The comparisons are exact, so they rely on partyTypeKey to give the lower-case form used
    // here. A key that matches none of them gets the accent colour.
    const QString key = partyTypeKey(type);
    if (key == QLatin1String("retailer") || key == QLatin1String("customer"))
        return ui::role::kSuccess;
    if (key == QLatin1String("wholesaler"))
        return QColor(0xFF0284C7);
    if (key == QLatin1String("dealer"))
        return ui::role::kWarning;
    if (key == QLatin1String("supplier"))
        return QColor(0xFF9333EA);
    return ui::role::kAccent;
}

QPixmap pixmap(Icon icon, const QColor& color, int size)
{
    return outlineIconPixmap(QByteArray(outline(icon)), color, size, 1.8);
}

QIcon icon(Icon icon, const QColor& color)
{
    // QIcon scales a pixmap down but not up, so 24 is the largest size at which this icon fills
    // its place.
    return QIcon(pixmap(icon, color, 24));
}

void paintRoundPicture(QPainter& painter, const QRectF& circle, const QImage& picture)
{
    QPainterPath clip;
    clip.addEllipse(circle);
    // Expanding keeps the proportions while covering the circle. A 200 by 100 picture in a 40 by
    // 40 circle becomes 80 by 40, and centring it leaves 20 over on the left and on the right for
    // the clip to cut off.
    const QSizeF scaled = QSizeF(picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    // Save and restore keep the clip and the hint from leaking into whatever the caller paints
    // next.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip);
    painter.drawImage(target, picture);
    painter.restore();
}

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    stylePrimary(button);
    return button;
}

void stylePrimary(QPushButton* button)
{
    // Kept apart from primaryButton so that PartySaveButton, which is already a button of its own
    // class, can take the same look. Its disabled colours show while that button is busy.
    ui::applyButtonLook(button,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingVertical = 8, .paddingHorizontal = 18,
            .fontWeight = 600, .hoverFill = ui::role::kAccentHover, .disabledFill = ui::role::kAccentDisabled,
            .disabledText = Qt::white, .minimumHeight = 40});
}

QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    return ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kInk, .borderWidth = 1, .border = ui::role::kBorder,
            .paddingVertical = 8, .paddingHorizontal = 18, .fontWeight = 600, .hoverFill = ui::role::kSurface,
            .minimumHeight = 40},
        parent);
}

QLabel* caption(const QString& text, QWidget* parent)
{
    // The text is shown as given, so a caller who wants capitals passes capitals.
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 700; letter-spacing: 1px;")
                             .arg(ui::role::kMuted.name()));
    return label;
}

} // namespace orvella::parties::party_style
