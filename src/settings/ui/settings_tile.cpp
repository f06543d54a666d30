/*
 * Builds a clickable settings row from an icon square, two lines of text and an end widget, and
 * paints only its highlight. The constructor lays the children out and makes them ignore the
 * mouse, so that the whole row acts as one button. Enter and leave events keep the hover flag that
 * paintEvent reads along with the focus and pressed states. The forward arrow is found again by
 * its object name when setFolding changes it.
 */
#include "settings/ui/settings_tile.h"

#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvella::settings {

namespace {

// The forward arrow in its small circle.
QLabel* arrowCircle(QWidget* parent)
{
    auto* arrow = new QLabel(parent);
    arrow->setObjectName(QStringLiteral("settingsTileArrow"));
    arrow->setFixedSize(28, 28);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setPixmap(settingsIcon(QStringLiteral("chevron"), ui::role::kMuted, 14));
    // A radius of 14 is half of the 28 pixel side, which makes the square a circle.
    arrow->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 14px;").arg(ui::role::kSunken.name()));
    return arrow;
}

} // namespace

SettingsTile::SettingsTile(const QString& iconKey, const QString& title, const QString& subtitle,
    QWidget* trailing, bool subTile, QWidget* parent)
    : QAbstractButton(parent)
    , m_iconKey(iconKey)
{
    setObjectName(QStringLiteral("settingsTile:") + iconKey);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    const QColor accent = iconAccent(iconKey);
    // A sub-tile is indented by 20 more. Its texts start at 36 + 36 + 14 = 86 pixels, those of a
    // main tile at 16 + 42 + 14 = 72.
    auto* row = ui::row(this, {subTile ? 36 : 16, 12, 16, 12}, 14);

    const int square = subTile ? 36 : 42;
    auto* icon = new QLabel(this);
    icon->setFixedSize(square, square);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(settingsIcon(iconKey, accent, subTile ? 18 : 22));
    QColor tint = accent;
    tint.setAlphaF(0.12f);
    // HexArgb keeps the 12% alpha. Plain name() would drop it and give a solid square in the
    // icon's own colour, hiding the icon.
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px;").arg(tint.name(QColor::HexArgb)));
    row->addWidget(icon);

    auto* texts = ui::column(nullptr, 2);
    m_title = style::label(title, subTile ? 14 : 15, 600, ui::role::kInk, this);
    m_title->setObjectName(QStringLiteral("settingsTileTitle"));
    m_subtitle = style::label(subtitle, 12, 400, ui::role::kMuted, this);
    m_subtitle->setObjectName(QStringLiteral("settingsTileSubtitle"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);

    QWidget* end = trailing ? trailing : arrowCircle(this);
    // The tile takes ownership of a trailing widget, which stands in place of the arrow.
    end->setParent(this);
    row->addWidget(end, 0, Qt::AlignVCenter);

    // Must stay after the last child is added, as it reaches only the children present now, nested
    // ones included. Clicks then land on the tile itself, also those over a trailing control.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString SettingsTile::titleText() const
{
    return m_title->text();
}

QString SettingsTile::subtitleText() const
{
    return m_subtitle->text();
}

void SettingsTile::setFolding(bool open)
{
    // A tile built with a trailing widget has no arrow of its own, so the call normally changes
    // nothing there. The open state is not stored, only shown.
    if (auto* arrow = findChild<QLabel*>(QStringLiteral("settingsTileArrow")))
        arrow->setPixmap(settingsIcon(
            open ? QStringLiteral("chevronUp") : QStringLiteral("chevronDown"), ui::role::kMuted, 14));
}

QSize SettingsTile::sizeHint() const
{
    return layout()->sizeHint();
}

void SettingsTile::paintEvent(QPaintEvent*)
{
    // At rest nothing is painted and the panel behind shows through.
    if (!m_hovered && !hasFocus() && !isDown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset keeps the highlight and its outline off the edges: a 300 by 60 tile gets a 292 by
    // 56 shape.
    path.addRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 12, 12);
    painter.fillPath(path, isDown() ? ui::role::kBorder : ui::role::kSunken);
    if (hasFocus()) {
        painter.setPen(QPen(ui::role::kPrimary, 1.5));
        painter.drawPath(path);
    }
}

void SettingsTile::keyPressEvent(QKeyEvent* event)
{
    // QAbstractButton handles Space; Return and Enter are added here. Accepting the event keeps it
    // from going on to the parent, where a page may act on Return.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SettingsTile::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsTile::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace orvella::settings
