/*
 * Draws one party as a clickable card and turns its menu into signals. The PartyTile constructor
 * reads what it needs from the party, lays out avatar, texts, balance and menu, and keeps no copy,
 * so a changed party needs a new tile. The signals carry no party either; the receiver has to know
 * which tile sent them. The avatar starts with a letter and changes to the picture if one arrives
 * later.
 */
#include "parties/ui/party_tile.h"

#include "core/documents/format/number_format.h"
#include "core/net/api_config.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/picture_url.h"
#include "core/l10n/s.h"
#include "parties/logic/party_filter.h"
#include "parties/ui/party_picture_cache.h"
#include "parties/ui/party_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace orvella::parties {

namespace ps = party_style;

namespace {

// A menu entry drawn as a flat button, so that "Delete" can be red.
QAction* menuEntry(QMenu* menu, const QString& name, const QString& text, ps::Icon glyph, const QColor& color)
{
    // The action shows the button below in place of the usual menu row. It still carries its own
    // name and text, so code that looks through the menu's actions can find and read it.
    auto* action = new QWidgetAction(menu);
    action->setObjectName(name);
    action->setText(text);
    auto* button = new QToolButton(menu);
    button->setText(text);
    button->setIcon(ps::icon(glyph, color));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumWidth(170);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; padding: 8px 12px; text-align: left; }"
                       "QToolButton:hover { background: %2; }")
            .arg(color.name(), ui::role::kSurface.name()));
    action->setDefaultWidget(button);
    // A click on an embedded button does not trigger the action by itself, so it is passed on
    // here. The menu closes first, so that a dialog opened by the action does not come up under an
    // open popup.
    QObject::connect(button, &QToolButton::clicked, menu, [menu, action] {
        menu->close();
        action->trigger();
    });
    menu->addAction(action);
    return action;
}

QColor badgeColor(PartyBalance::Badge badge)
{
    switch (badge) {
    case PartyBalance::Badge::Due:
        return ui::role::kWarning;
    case PartyBalance::Badge::Advance:
        return ui::role::kSuccess;
    // No due leaves the switch and shares the muted colour after it.
    case PartyBalance::Badge::NoDue:
        break;
    }
    return ui::role::kMuted;
}

} // namespace

PartyAvatar::PartyAvatar(const QString& letter, const QColor& color, int diameter, QWidget* parent)
    : QWidget(parent)
    , m_letter(letter)
    , m_color(color)
{
    setObjectName(QStringLiteral("partyTileAvatar"));
    setFixedSize(diameter, diameter);
}

void PartyAvatar::setPicture(const QImage& picture)
{
    // A null image brings the letter back, because paintEvent chooses between the two by isNull()
    // on each paint.
    m_picture = picture;
    update();
}

void PartyAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so that the smoothed edge stays inside the widget: a
    // 42-pixel avatar gets a circle 41 across.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!m_picture.isNull()) {
        ps::paintRoundPicture(p, circle, m_picture);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ui::tint(m_color, 0.14));
    p.drawEllipse(circle);
    QFont f = font();
    // The letter grows with the avatar, in whole pixels: a diameter of 42 gives 42 * 2 / 5 = 16.
    // The size is set in pixels so that it keeps its proportion to the circle whatever the
    // screen's point size.
    f.setPixelSize(height() * 2 / 5);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(m_color);
    p.drawText(rect(), Qt::AlignCenter, m_letter);
}

PartyTile::PartyTile(const Party& party, const QString& currency, PartyPictureCache* pictures, QWidget* parent)
    : TapCard(parent)
{
    setObjectName(QStringLiteral("partyTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(ui::cardStyleSheet(QStringLiteral("partyTile"), Qt::white, 14)
        + QStringLiteral("#partyTile:focus { border: 1.5px solid %1; }").arg(ui::role::kAccent.name()));
    const S& s = S::of(this);
    auto* row = ui::row(this, {12, 8, 6, 8}, 10);

    auto* avatar = new PartyAvatar(avatarLetter(party), ps::typeColor(party.type), 42, this);
    const QString image = party.image.value_or(QString());
    // Without an image path or a cache nothing is requested, and the letter stays.
    if (!image.isEmpty() && pictures) {
        // The picture may arrive after the tile has been deleted, for example when the list is
        // rebuilt. The guarded pointer is then null and the callback does nothing. A null picture
        // is ignored too, so a failed fetch leaves the letter in place.
        QPointer<PartyAvatar> target(avatar);
        pictures->request(serverPictureUrl(image, APIConfig::domain()), avatar, [target](const QImage& picture) {
            if (target && !picture.isNull())
                target->setPicture(picture);
        });
    }
    row->addWidget(avatar);

    auto* texts = ui::column(nullptr, 2);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("partyTileName"));
    ui::setTextLook(name, 14, 700, ui::role::kInk);
    const QString nameText = tileName(party);
    // Names wider than 170 pixels end in an ellipsis, which keeps a long one from pushing the
    // balance and menu out of the tile. The tooltip holds the full name.
    name->setText(name->fontMetrics().elidedText(nameText, Qt::ElideRight, 170));
    name->setToolTip(nameText);
    auto* subtitle = new QLabel(tileSubtitle(party, {s.customer(), s.supplier(), s.dealer(), s.wholesaler()}), this);
    subtitle->setObjectName(QStringLiteral("partyTileSubtitle"));
    subtitle->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    // Equal stretches above and below keep the two lines centred in the tile's height; the money
    // column does the same, with or without its amount.
    texts->addStretch(1);
    texts->addWidget(name);
    texts->addWidget(subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    const PartyBalance balance = partyBalance(party);
    auto* money = ui::column(nullptr, 3);
    money->addStretch(1);
    // Without an amount the label is not created at all, so a lookup of "partyTileAmount" on such
    // a tile finds nothing. The badge is there in either case.
    if (balance.amount) {
        auto* amount = new QLabel(balanceAmountText(balance, currency), this);
        amount->setObjectName(QStringLiteral("partyTileAmount"));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setTextLook(amount, 13, 700, badgeColor(balance.badge));
        money->addWidget(amount, 0, Qt::AlignRight);
    }
    // Starting from the no-due text means that a badge which is neither due nor advance reads the
    // same way as badgeColor paints it.
    QString badgeText = s.noDue();
    if (balance.badge == PartyBalance::Badge::Due)
        badgeText = s.due();
    else if (balance.badge == PartyBalance::Badge::Advance)
        badgeText = s.advance();
    auto* badge = ui::badge(badgeText, badgeColor(balance.badge), this);
    badge->setObjectName(QStringLiteral("partyTileBadge"));
    money->addWidget(badge, 0, Qt::AlignRight);
    money->addStretch(1);
    row->addLayout(money);
    row->addWidget(buildMenu());
}

QToolButton* PartyTile::buildMenu()
{
    const S& s = S::of(this);
    QToolButton* button
        = ui::flatIconButton(ps::icon(ps::Icon::More, ui::role::kMuted), QStringLiteral("partyTileMenu"), this, 18);
    // The button has no action of its own, so a press opens the menu at once. The style sheet then
    // hides the small arrow Qt draws on buttons that have a menu.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; }"
                                         "QToolButton::menu-indicator { image: none; width: 0; }"));
    // QToolButton::setMenu does not take ownership, so the button is made the menu's parent and
    // the menu goes when the button does.
    auto* menu = new QMenu(button);
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid %1; border-radius: 8px;"
                                       " padding: 4px; }")
                            .arg(ui::role::kBorder.name()));
    // Each action is joined straight to a signal of the tile. Nothing is opened, changed or
    // deleted here; that is left to whoever listens.
    connect(menuEntry(menu, QStringLiteral("partyViewAction"), s.view(), ps::Icon::Person, ui::role::kInk),
        &QAction::triggered, this, &PartyTile::viewRequested);
    connect(menuEntry(menu, QStringLiteral("partyEditAction"), s.edit(), ps::Icon::PersonAdd, ui::role::kInk),
        &QAction::triggered, this, &PartyTile::editRequested);
    connect(menuEntry(
                menu, QStringLiteral("partyDeleteAction"), s.delete_(), ps::Icon::Delete, ui::role::kDanger),
        &QAction::triggered, this, &PartyTile::deleteRequested);
    button->setMenu(menu);
    return button;
}

} // namespace orvella::parties
