/*
 * Builds the settings hub, a list of grouped tiles, and opens the page behind each one. navItems
 * describes the tiles as data, buildGroup picks those its group names by key, and addTile turns
 * them into widgets wired to the navigator. rebuild deletes the groups and walks that path again
 * when the language, the currency or the right to see user roles changes, carrying over the fold
 * state and the focused tile. Some pages are made directly and others come from the hooks. Logging
 * out is a coroutine that can outlive the hub.
 */
#include "settings/ui/setting_screen.h"

#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/ui/theme_roles.h"
#include "settings/logic/print_switch.h"
#include "settings/ui/screen_support.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_screens.h"
#include "settings/ui/settings_style.h"
#include "settings/ui/settings_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::settings {

namespace {

// The currency symbol in parentheses and a small forward arrow, at the Currency tile's end.
QWidget* currencyTrailing(const QString& symbol)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("settingsCurrencyTrailing"));
    auto* row = ui::row(box, {0, 0, 0, 0}, 0);
    auto* text
        = style::label(QStringLiteral("(") + symbol + QStringLiteral(")  "), 14, 600, ui::role::kInk, box);
    text->setObjectName(QStringLiteral("settingsCurrencySymbol"));
    row->addWidget(text);
    auto* arrow = new QLabel(box);
    arrow->setPixmap(settingsIcon(QStringLiteral("chevron"), ui::role::kMuted, 14));
    row->addWidget(arrow);
    return box;
}

// Fills in a tile that opens a page. key does double duty: it names the icon, and buildGroup finds
// the tile by it.
PageNavigationNavTile tile(
    const QString& title, const QString& subtitle, const QString& key, std::function<QWidget*()> destination)
{
    PageNavigationNavTile t;
    t.title = title;
    t.subtitle = subtitle;
    t.svgIconPath = key;
    t.type = PageNavigationListTileType::navigation;
    t.destination = std::move(destination);
    return t;
}

} // namespace

// Covers both a hook that was not set and one that returns null, so the caller gets a page in
// either case. The page has no parent yet; the navigator it is pushed to takes it.
QWidget* hookPage(const std::function<QWidget*()>& hook, const QString& title)
{
    QWidget* page = hook ? hook() : nullptr;
    if (page)
        return page;
    page = new QWidget;
    page->setObjectName(QStringLiteral("settingsStandIn:") + title);
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    auto* heading = style::label(title, 22, 600, ui::role::kInk, page);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* note = style::label(
        QStringLiteral("This screen is not available in this version."), 14, 400, ui::role::kMuted, page);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    column->addStretch();
    return page;
}

SettingScreen::SettingScreen(AppContext& context, SettingsHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("settingScreen"));
    const auto [body, column] = style::titledBody(&S::setting);

    QScrollArea* scroll = pageScroll(QStringLiteral("settingsScroll"), body);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* contentColumn = ui::column(content, {24, 8, 24, 24}, 18);
    m_groups = new QWidget(content);
    // This layout is the one rebuild casts to QVBoxLayout and empties. Log out sits outside
    // m_groups and so survives each rebuild.
    ui::column(m_groups, {0, 0, 0, 0}, 18);
    contentColumn->addWidget(m_groups);

    m_logOut = style::outlinedButton(S::of(this).logOut(), content);
    m_logOut->setObjectName(QStringLiteral("settingsLogOut"));
    m_logOut->setIcon(settingsIcon(QStringLiteral("logout"), ui::role::kAccent, 18));
    m_logOut->setIconSize(QSize(18, 18));
    m_logOut->setMinimumWidth(200);
    l10n::bindText(m_logOut, &S::logOut);
    connect(m_logOut, &QPushButton::clicked, this, [this] { logOut(); });
    contentColumn->addWidget(m_logOut, 0, Qt::AlignHCenter);
    contentColumn->addStretch(1);
    setPageContent(scroll, content);
    column->addWidget(scroll, 1);

    style::installBody(this, body, context.container);

    l10n::followLanguage(this, [this] { rebuild(); });
    // The symbol is fixed in the Currency tile when it is built, so a new currency needs new
    // tiles.
    if (context.session)
        connect(context.session, &Session::currencyChanged, this, &SettingScreen::rebuild);
    // The rights come with the business record, which may arrive after the hub was built, and
    // change with it.
    if (context.container) {
        // Rebuilds only when the answer differs from the one the present tiles were built with;
        // other changes of the rights leave the tiles and the focus alone.
        m_rightsWatch = context.container->watch(userPermissionProvider, this, [this] {
            if (showsUserRole() != m_userRoleShown)
                rebuild();
        });
    }

    // Last in the constructor, since without a frame scheduler the task runs right here.
    afterFirstFrame(context, this, [this] { loadPrintSwitch(); });
}

SettingScreen::~SettingScreen() = default;

// Describes the tiles in the language and with the rights of the moment. The order here does not
// reach the screen, as buildGroup goes by its own list of keys; a new entry must also be named in
// a group in rebuild, or it will not be shown.
QList<PageNavigationNavTile> SettingScreen::navItems() const
{
    const S s;
    AppContext* ctx = &m_context;
    // The destinations hold their own copy of the hooks and a pointer to the context, not this
    // screen, so they depend only on the context staying alive.
    const SettingsHooks hooks = m_hooks;
    QList<PageNavigationNavTile> items;
    items.append(tile(s.profile(), QStringLiteral("Manage shop details, contact & profile info"),
        QStringLiteral("assets/profile.svg"), [ctx] { return makeProfileDetails(*ctx); }));
    items.append(tile(s.printingInvoice(), QStringLiteral("Thermal & standard printer setup, invoice header"),
        QStringLiteral("assets/print.svg"), [ctx] { return makePrintingInvoiceScreen(*ctx); }));
    items.append(tile(s.salesSetting(), QStringLiteral("Invoice terms, payment notes & sales preferences"),
        QStringLiteral("assets/sales.svg"), [ctx] { return makeSalesSettingsScreen(*ctx); }));
    items.append(tile(s.dashboard(), QStringLiteral("View overall sales, products & business summary"),
        QStringLiteral("assets/dashboard.svg"),
        [hooks, title = s.dashboard()] { return hookPage(hooks.dashboard, title); }));
    if (showsUserRole()) {
        items.append(tile(s.userRole(), QStringLiteral("Staff roles, access permissions & team management"),
            QStringLiteral("assets/userRole.svg"),
            [hooks, title = s.userRole()] { return hookPage(hooks.userRoles, title); }));
    }
    // The one entry that unfolds: it has children and no destination of its own.
    PageNavigationNavTile cashBank;
    cashBank.title = s.cashAndBank();
    cashBank.subtitle = QStringLiteral("Bank accounts, cash in hand balance & cheques");
    cashBank.svgIconPath = QStringLiteral("assets/cash_bank.svg");
    cashBank.type = PageNavigationListTileType::expansion;
    cashBank.children = {
        tile(s.bankAccounts(), QStringLiteral("Manage bank branches, accounts & balances"),
            QStringLiteral("assets/bank.svg"),
            [hooks, title = s.bankAccounts()] { return hookPage(hooks.bankAccounts, title); }),
        tile(s.cashInHand(), QStringLiteral("Track physical drawer cash & transactions"),
            QStringLiteral("assets/cash.svg"),
            [hooks, title = s.cashInHand()] { return hookPage(hooks.cashInHand, title); }),
        tile(s.cheque(), QStringLiteral("Pending, cleared & issued cheque records"),
            QStringLiteral("assets/cheque.svg"),
            [hooks, title = s.cheque()] { return hookPage(hooks.cheques, title); }),
    };
    items.append(cashBank);
    PageNavigationNavTile currency
        = tile(s.currency(), QStringLiteral("Default transaction currency & display symbol"),
            QStringLiteral("assets/currency.svg"), [ctx] { return makeCurrencyScreen(*ctx); });
    const QString symbol = m_context.session ? m_context.session->currency() : QStringLiteral("$");
    // A function and not a widget, because the tile is deleted at each rebuild and its trailing
    // part has to be made anew with it.
    currency.trailing = [symbol](QWidget*) { return currencyTrailing(symbol); };
    items.append(currency);
    items.append(tile(s.barcodeGenerator(), QStringLiteral("Design, generate & print custom item barcodes"),
        QStringLiteral("assets/barcode.svg"),
        [hooks, title = s.barcodeGenerator()] { return hookPage(hooks.barcodeGenerator, title); }));
    return items;
}

// Without a container no rights can be read, and the tile is left out.
bool SettingScreen::showsUserRole() const
{
    return m_context.container
        && PermissionService(*m_context.container).hasPermission(QStringLiteral("roles.read"));
}

QList<SettingsTile*> SettingScreen::shownTiles() const
{
    QList<SettingsTile*> tiles;
    for (SettingsTile* t : m_groups->findChildren<SettingsTile*>()) {
        if (!t->isHidden())
            tiles.append(t);
    }
    return tiles;
}

// Replaces all groups. Deleting a tile loses the keyboard focus, so the focused tile's key is
// noted first and looked up among the new tiles at the end.
void SettingScreen::rebuild()
{
    auto* column = static_cast<QVBoxLayout*>(m_groups->layout());
    QWidget* focused = focusWidget();
    // Focus on anything but a tile, such as the Log out button, gives an empty key and is left as
    // it is.
    const QString focusedKey
        = qobject_cast<SettingsTile*>(focused) ? static_cast<SettingsTile*>(focused)->iconKey() : QString();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        delete item;
    }
    const QList<PageNavigationNavTile> items = navItems();
    // Remembers what the rights watch compares with, so it has to be set on every rebuild.
    m_userRoleShown = showsUserRole();
    column->addWidget(buildGroup(QStringLiteral("ACCOUNT & GENERAL"),
        { QStringLiteral("assets/profile.svg"), QStringLiteral("assets/dashboard.svg"),
            QStringLiteral("assets/userRole.svg") },
        items));
    column->addWidget(buildGroup(QStringLiteral("SHOP SETTINGS"),
        { QStringLiteral("assets/sales.svg"), QStringLiteral("assets/print.svg"),
            QStringLiteral("assets/currency.svg"), QStringLiteral("assets/barcode.svg") },
        items));
    column->addWidget(
        buildGroup(QStringLiteral("FINANCE & BANKING"), { QStringLiteral("assets/cash_bank.svg") }, items));
    if (!focusedKey.isEmpty()) {
        // Finds nothing when the tile has gone, as User Role does once its right is withdrawn; the
        // focus is then not set again.
        if (auto* again = m_groups->findChild<SettingsTile*>(QStringLiteral("settingsTile:") + focusedKey))
            again->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* SettingScreen::buildGroup(
    const QString& heading, const QStringList& keys, const QList<PageNavigationNavTile>& items)
{
    QList<PageNavigationNavTile> tiles;
    // The keys set the order on screen, and a key without an item is skipped. Without the roles
    // right, the first group's three keys give two tiles, profile and dashboard.
    for (const QString& key : keys) {
        for (const PageNavigationNavTile& item : items) {
            if (item.svgIconPath == key) {
                tiles.append(item);
                break;
            }
        }
    }
    auto* group = new QWidget;
    auto* column = ui::column(group, {0, 0, 0, 0}, 8);
    // The hidden box is still returned so that the caller can add it like the others; a hidden
    // widget takes no room in the layout.
    if (tiles.isEmpty()) {
        group->hide();
        return group;
    }
    auto* title = style::label(heading, 12, 700, ui::role::kMuted, group);
    QFont f = title->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    title->setFont(f);
    column->addWidget(title);
    QWidget* box = style::panel(group);
    auto* boxColumn = ui::column(box, {4, 4, 4, 4}, 0);
    // The last tile is flagged so that no divider is drawn under it: with three tiles, i + 1
    // equals 3 only at i = 2.
    for (qsizetype i = 0; i < tiles.size(); ++i)
        addTile(boxColumn, box, tiles.at(i), i + 1 == tiles.size());
    column->addWidget(box);
    return group;
}

// Adds one tile, its children if it unfolds, and a divider. The handlers capture copies of the
// items, because the list they come from is gone once rebuild returns.
void SettingScreen::addTile(QVBoxLayout* column, QWidget* panel, const PageNavigationNavTile& item, bool last)
{
    QWidget* trailing = item.trailing ? item.trailing(panel) : nullptr;
    auto* button = new SettingsTile(item.svgIconPath, item.title, item.subtitle, trailing, false, panel);
    column->addWidget(button);
    QWidget* children = nullptr;
    if (item.type == PageNavigationListTileType::expansion) {
        children = new QWidget(panel);
        children->setObjectName(QStringLiteral("settingsChildren:") + item.svgIconPath);
        auto* childColumn = ui::column(children, {0, 0, 0, 4}, 0);
        for (const PageNavigationNavTile& child : item.children) {
            auto* sub
                = new SettingsTile(child.svgIconPath, child.title, child.subtitle, nullptr, true, children);
            childColumn->addWidget(sub);
            connect(sub, &SettingsTile::clicked, this, [this, child] {
                // A plain page: no route name.
                if (auto* navigator = navigation::Navigator::of(this))
                    navigator->push(child.destination());
            });
        }
        // The state comes from the screen's member, so a list the user opened stays open across a
        // rebuild. One flag is enough while a single entry unfolds; a second one would share it
        // and the two would fall out of step.
        children->setVisible(m_cashBankOpen);
        button->setFolding(m_cashBankOpen);
        column->addWidget(children);
        // button and children are deleted together with their panel, and the connection ends with
        // button, so the captured pointers are good whenever this runs.
        connect(button, &SettingsTile::clicked, this, [this, button, children] {
            m_cashBankOpen = !m_cashBankOpen;
            children->setVisible(m_cashBankOpen);
            button->setFolding(m_cashBankOpen);
        });
    } else {
        // Only tiles that do not unfold come here; the others just fold and open on a click.
        connect(button, &SettingsTile::clicked, this, [this, item] { open(item); });
    }
    if (!last) {
        auto* divider = new QWidget(panel);
        divider->setFixedHeight(1);
        divider->setAttribute(Qt::WA_StyledBackground);
        divider->setStyleSheet(QStringLiteral("background: #EEF2F6; margin-left: 72px; margin-right: 16px;"));
        column->addWidget(divider);
    }
}

// Both checks come before destination() is called, because the call makes a page that only the
// navigator would take over. The tile's title becomes the route's name in the language the tile
// was built in.
void SettingScreen::open(const PageNavigationNavTile& item)
{
    if (!item.destination)
        return;
    auto* navigator = navigation::Navigator::of(this);
    if (!navigator)
        return;
    navigator->push(item.destination(), navigation::RouteSettings { item.title, {} });
}

// Copies the stored print preference into printEnabledProvider, where its readers find it without
// going to the preferences.
void SettingScreen::loadPrintSwitch()
{
    if (!m_context.container || !m_context.session)
        return;
    m_context.container->read(printEnabledProvider)
        .setState(storedPrintEnabled(m_context.session->preferences()));
}

// Signs out under a busy overlay. m_signingOut turns a second start away while the first is
// waiting, and without a session context nothing happens.
QCoro::Task<void> SettingScreen::logOut()
{
    if (m_signingOut || !m_context.sessionContext)
        co_return;
    m_signingOut = true;
    m_logOut->setEnabled(false);
    // The hub and the overlay can both be destroyed during the wait, so they are checked through
    // these pointers before being used again.
    QPointer<SettingScreen> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    // Kept for the check after the wait: the overlay is dismissed only while it is busy with this
    // very text, so a message another task has put there stays up.
    const QString status = S::of(this).logOut();
    if (overlay)
        overlay->show(status);
    QPointer<SessionContext> session(m_context.sessionContext);
    co_await session->signOutApi();
    // Signed out, the hub is gone and the success notice takes the overlay's place. A sign-out
    // that was already under way leaves the hub in place: then the overlay goes.
    if (self && self->isVisible() && overlay && overlay->isBusy() && overlay->status() == status)
        overlay->dismiss();
    // Where the hub is still there, the button works again and another sign-out can be started.
    if (self) {
        self->m_signingOut = false;
        self->m_logOut->setEnabled(true);
    }
}

} // namespace orvella::settings
