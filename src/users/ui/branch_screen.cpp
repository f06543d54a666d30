/*
 * Lays out the hub as a column of cards, each holding a callback that builds its page only when
 * the card is opened and pushes it on the navigator. A card opens on a left release inside it or
 * on Return, Enter or Space, and the Up and Down keys walk the focus. The callbacks capture the
 * screen and read its container and hooks at that moment, so the cards must not outlive it. The
 * container is held by reference and handed on to the pages.
 */
#include "users/ui/branch_screen.h"

#include "core/navigation/push_page.h"
#include "core/shell/global_popup.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "users/ui/branch_list_screen.h"
#include "users/ui/user_role_screen.h"
#include "users/ui/users_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvella::users {

namespace {

// One navigation card: an icon badge in the card's accent, the title, a subtitle and a chevron.
class NavigationCard final : public QFrame {
public:
    // The name is both the object name and the selector of the card's own style rule, so it has to
    // be usable as a style sheet id and should differ between cards.
    NavigationCard(const QString& name, style::Icon icon, const QColor& accent, const QString& title,
        const QString& subtitle, std::function<void()> open, QWidget* parent)
        : QFrame(parent)
        , m_open(std::move(open))
    {
        setObjectName(name);
        // Lets the card take focus by Tab and by click; without it neither keyPressEvent nor the
        // :focus border would come into play.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(ui::cardStyleSheet(name)
            + QStringLiteral("#%1:focus, #%1:hover { border: 1.5px solid %2; }").arg(name, accent.name()));
        setMinimumHeight(92);
        auto* row = ui::row(this, {20, 16, 20, 16}, 16);
        auto* badge = new QLabel(this);
        badge->setFixedSize(56, 56);
        badge->setAlignment(Qt::AlignCenter);
        // The badge uses the accent at 12 percent opacity. HexArgb keeps that alpha in the
        // colour's text; the plain name() would drop it and give a solid badge that hides the
        // icon.
        QColor tint = accent;
        tint.setAlphaF(0.12f);
        badge->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 14px;").arg(tint.name(QColor::HexArgb)));
        badge->setPixmap(style::pixmap(icon, accent, 28));
        row->addWidget(badge);
        auto* texts = ui::column(nullptr, 4);
        auto* heading = ui::plainLabel(title, this);
        heading->setObjectName(QStringLiteral("navigationCardTitle"));
        ui::setTextLook(heading, 16, 700, ui::role::kInk);
        auto* line = ui::plainLabel(subtitle, this);
        line->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
        texts->addWidget(heading);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        auto* chevron = new QLabel(this);
        chevron->setPixmap(style::pixmap(style::Icon::Chevron, ui::role::kMuted, 20));
        row->addWidget(chevron);
    }

protected:
    // The release must fall inside the card, so a user who pressed by mistake can drag off it and
    // let go without opening the page.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_open();
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            m_open();
            return;
        }
        // Down moves as Tab does and Up as Shift+Tab. That follows the tab order, not the position
        // on screen, so Down on the last card can leave the cards.
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            focusNextPrevChild(key == Qt::Key_Down);
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    // Called without a check, and calling an empty std::function throws, so every card needs a
    // callback.
    std::function<void()> m_open;
};

// The page is returned without a parent; the caller has to give it an owner.
QWidget* reportsStandIn()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("branchReportsStandIn"));
    auto* column = new QVBoxLayout(page);
    auto* label = ui::plainLabel(QStringLiteral("Reports"), page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(ui::role::kMuted.name()));
    column->addWidget(label);
    return page;
}

} // namespace

BranchScreen::BranchScreen(state::ProviderContainer& container, BranchScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_hooks(std::move(hooks))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("branchScreen"));
    auto [body, column] = style::pageBody(QStringLiteral("branchHubBody"));
    column->addWidget(style::titleBar(style::Icon::Shop, s.branch(), body));

    auto* cards = ui::column(nullptr, {24, 24, 24, 24}, 14);
    // The page is created inside the callback, so each opening starts with a new one and nothing
    // is built for cards that stay closed.
    cards->addWidget(new NavigationCard(
        QStringLiteral("branchListCard"), style::Icon::Shop, ui::role::kInfo, s.branchList(),
        QStringLiteral("View and manage all branch locations"),
        [this] { navigation::pushPage(this, new BranchListScreen(m_container)); }, body));
    cards->addWidget(new NavigationCard(
        QStringLiteral("rolePermissionCard"), style::Icon::Admin, style::kViolet, s.roleAndPermission(),
        QStringLiteral("Configure user roles, privileges, and access"),
        [this] { navigation::pushPage(this, new UserRoleScreen(m_container)); }, body));
    // The hook is tested when the card is opened, not when the hub is built. What it returns is
    // pushed unchecked, so a hook that is set has to return a page.
    cards->addWidget(new NavigationCard(
        QStringLiteral("branchReportsCard"), style::Icon::Analytics, ui::role::kSuccess, s.reports(),
        QStringLiteral("Analytics and transaction reports"),
        [this] { navigation::pushPage(this, m_hooks.reports ? m_hooks.reports() : reportsStandIn()); }, body));
    // Takes up the spare height, so the cards stay together at the top.
    cards->addStretch(1);
    column->addLayout(cards, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));
}

} // namespace orvella::users
