/*
 * Draws one card of a catalogue list and reports clicks on it. The constructor lays out icon,
 * title, optional status line, optional badge and the edit and delete controls from left to right,
 * leaving out the parts whose optional is empty. Buttons and menu entries lead to the same two
 * signals, so a receiver need not know which style is in use. The signals carry no record; a
 * receiver finds it in the copy of the data that the card keeps.
 */
#include "catalogue/ui/widgets/catalogue_card.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::catalogue {

namespace {
// Green marks active on both the dot and the badge. Inactive is grey on the dot but red on the
// badge, and the same red colours the delete button.
constexpr char kGreen[] = "#16A34A";
constexpr char kGrey[] = "#9CA3AF";
constexpr char kRed[] = "#DC2626";

// A radius of 4 on a square of 8 pixels makes a circle. The state is also stored as a property,
// since the colour in the stylesheet is awkward to read back.
QLabel* dot(bool active, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("cardStatusDot"));
    label->setProperty("active", active);
    label->setFixedSize(8, 8);
    label->setStyleSheet(QStringLiteral("background:%1; border-radius:4px;").arg(active ? kGreen : kGrey));
    return label;
}
} // namespace

CatalogueCard::CatalogueCard(
    const CatalogueCardData& data, const QString& icon, bool menuStyle, const Texts& texts, QWidget* parent)
    : QFrame(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("catalogueCard"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    // The rule is bound to the card's object name. Without that, the labels inside, which are
    // frames too, would take on the border.
    setStyleSheet(
        QStringLiteral("#catalogueCard { background:white; border:1px solid #E2E8F0; border-radius:10px; }"));

    auto* row = ui::row(this, {12, 8, 8, 8}, 10);

    auto* iconLabel = new QLabel(icon, this);
    iconLabel->setObjectName(QStringLiteral("cardIcon"));
    iconLabel->setAlignment(Qt::AlignCenter);
    iconLabel->setFixedSize(36, 36);
    iconLabel->setStyleSheet(
        QStringLiteral("background:#E6F1F6; color:#0077A3; border-radius:18px; font-size:16px;"));
    row->addWidget(iconLabel);

    auto* column = ui::column(nullptr, 2);
    m_title = new ElidedLabel(data.title, this);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight:600; color:#1E293B;"));
    column->addWidget(m_title);
    // The dot belongs to the status line: with dotActive set but no subtitle, neither is shown and
    // m_subtitle stays null.
    if (data.subtitle) {
        auto* statusRow = ui::row(nullptr, 6);
        if (data.dotActive)
            statusRow->addWidget(dot(*data.dotActive, this));
        m_subtitle = new ElidedLabel(*data.subtitle, this);
        m_subtitle->setObjectName(QStringLiteral("cardSubtitle"));
        m_subtitle->setStyleSheet(QStringLiteral("color:#64748B; font-size:12px;"));
        statusRow->addWidget(m_subtitle, 1);
        column->addLayout(statusRow);
    }
    row->addLayout(column, 1);

    if (data.badge) {
        auto* badge = new QLabel(*data.badge, this);
        badge->setObjectName(QStringLiteral("cardBadge"));
        const QString colour = data.badgeActive ? QString::fromLatin1(kGreen) : QString::fromLatin1(kRed);
        // A single arg() call fills both places of %1, so text and border share the colour.
        badge->setStyleSheet(
            QStringLiteral("color:%1; border:1px solid %1; border-radius:6px; padding:2px 8px;"
                           " font-size:11px;")
                .arg(colour));
        // As tall as its text, not as the card.
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }

    if (menuStyle) {
        auto* menuButton = new QToolButton(this);
        menuButton->setObjectName(QStringLiteral("cardMenuButton"));
        menuButton->setText(QStringLiteral("⋮"));
        menuButton->setAutoRaise(true);
        // The menu opens on the press itself, so the button needs no clicked connection.
        menuButton->setPopupMode(QToolButton::InstantPopup);
        // The dots alone say that a menu opens: no arrow beside them.
        menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
        // The button is made the menu's parent because setMenu() does not take ownership; this way
        // the menu goes when the button does.
        auto* menu = new QMenu(menuButton);
        QAction* edit = menu->addAction(texts.edit);
        edit->setObjectName(QStringLiteral("cardMenuEdit"));
        QAction* remove = menu->addAction(texts.remove);
        remove->setObjectName(QStringLiteral("cardMenuDelete"));
        connect(edit, &QAction::triggered, this, &CatalogueCard::editRequested);
        connect(remove, &QAction::triggered, this, &CatalogueCard::deleteRequested);
        menuButton->setMenu(menu);
        row->addWidget(menuButton);
    } else {
        auto* edit = new QToolButton(this);
        edit->setObjectName(QStringLiteral("cardEditButton"));
        edit->setText(QStringLiteral("✎"));
        edit->setToolTip(texts.edit);
        edit->setAutoRaise(true);
        auto* remove = new QToolButton(this);
        remove->setObjectName(QStringLiteral("cardDeleteButton"));
        remove->setText(QStringLiteral("🗑"));
        remove->setToolTip(texts.remove);
        remove->setAutoRaise(true);
        remove->setStyleSheet(QStringLiteral("color:%1;").arg(kRed));
        // Both styles end in the same signals; here the tooltips carry the texts that the menu
        // shows as entries.
        connect(edit, &QToolButton::clicked, this, &CatalogueCard::editRequested);
        connect(remove, &QToolButton::clicked, this, &CatalogueCard::deleteRequested);
        row->addWidget(edit);
        row->addWidget(remove);
    }
}

// Returns the whole title, even when the label shows it cut.
QString CatalogueCard::title() const
{
    return m_title->fullText();
}

// A card without a status line has no label to ask and gives an empty string.
QString CatalogueCard::subtitle() const
{
    return m_subtitle ? m_subtitle->fullText() : QString();
}

// A tap counts on release, with the left button and inside the card. Someone who presses, drags
// off the card and lets go at x = -5 has cancelled it. The tool buttons handle their own clicks,
// so those do not arrive here, while clicks on the plain labels pass through to the card. The
// signal comes last, so nothing touches the card after its receivers have run.
void CatalogueCard::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

} // namespace orvella::catalogue
