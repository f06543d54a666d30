/*
 * Builds the home page once, then redraws its parts from the providers it watches. The constructor
 * makes the widgets first and sets the watches after them, because the callbacks write to those
 * widgets. Each show method reads its provider anew and takes no value from the callback, so it
 * can be called at any time, in any state of the read. showOverview chooses the form of the
 * overview block; rebuildBlock makes that block and fills it through showStats and showActivity.
 * Parts that change are held in SectionSlots, whose content is replaced as a whole.
 */
#include "home/ui/home_screen.h"

#include "core/navigation/push_page.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/user_permission_notifier.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "home/logic/grid_items.h"
#include "home/logic/home_layout.h"
#include "home/logic/home_providers.h"
#include "home/logic/period_figures.h"
#include "home/logic/recent_activity.h"
#include "core/period/refresh_guard.h"
#include "home/ui/bubble_heading.h"
#include "home/ui/grid_box.h"
#include "home/ui/home_card.h"
#include "home/ui/home_grid_cards.h"
#include "home/ui/home_header.h"
#include "home/ui/home_sections.h"
#include "home/ui/home_style.h"
#include "home/ui/period_dropdown.h"
#include "core/widgets/focus_ring.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/widgets/retry_panel.h"
#include "home/ui/shimmer_block.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/s.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::home {

namespace {

// The right that the figures need. The quick-action grid stands outside the part it governs.
constexpr char kDashboardRead[] = "dashboard.read";
// Used for the body's margins and again in availableWidth, so the width that is tested is the
// width the block gets.
constexpr int kSideMargin = 16;
constexpr int kWideBlockHeight = 460;
constexpr int kNarrowActivityHeight = 320;

QWidget* heading(const QString& title, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = ui::row(row, {0, 0, 0, 0});
    line->addWidget(new BubbleHeading(title, row));
    line->addStretch();
    return row;
}

// The value for display, or null when the read failed, even if an older value is still held beside
// the error. Callers keep the AsyncValue in a local for as long as they use the pointer.
template<typename T>
const T* valueOf(const state::AsyncValue<T>& value)
{
    return value.hasError() ? nullptr : value.valueOrNull();
}

QWidget* vline(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(style::kBorder.name()));
    return line;
}

} // namespace

// Both periods start as "today", so at first the two dashboard watches are on the same provider.
// m_clock is declared before m_guard in the class, and must stay so, because the guard is
// constructed with it.
HomeScreen::HomeScreen(AppContext& context, HomeHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_hooks(std::move(hooks))
    , m_clock(context.service<Clock>(QString::fromLatin1(channels::clock)))
    , m_overviewPeriod(QStringLiteral("today"))
    , m_statsPeriod(QStringLiteral("today"))
    , m_guard(new RefreshGuard(kRefreshPause, m_clock, this))
    , m_states(new QStackedWidget(this))
    , m_businessError(new RetryPanel(RetryPanel::Style::Page, QStringLiteral("homeBusinessError")))
{
    setObjectName(QStringLiteral("homeScreen"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(m_states);
    // The order of the three pages is their index in showBusiness: 0 is the shimmer, 1 the error,
    // 2 the page itself.
    m_states->addWidget(pageShimmer(m_states));
    m_businessError->setTitle(QStringLiteral("The business details could not be loaded."));
    connect(m_businessError, &RetryPanel::retryRequested, this, &HomeScreen::retryBusiness);
    m_states->addWidget(m_businessError);
    // buildPage sets the header, slot and panel pointers that the show methods use without a null
    // check, so it must run before the first watch and the first show call.
    m_states->addWidget(buildPage());

    connect(m_guard, &RefreshGuard::refreshingChanged, this, [this](bool on) { m_refreshing->setVisible(on); });

    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showBusiness(); });
    // Nothing here draws the summary, so the callback is empty; the provider is watched and is
    // refreshed with the others.
    m_summaryWatch = m_container.watch(summaryInfoProvider, this, [](const auto&) {});
    // The rights follow the business record; whichever hears of a change first, both agree.
    m_permissionWatch = m_container.watch(userPermissionProvider, this, [this] { showPermission(); });
    m_salesWatch = m_container.watch(saleActivityProvider, this, [this](const auto&) { showActivity(); });
    m_purchasesWatch = m_container.watch(purchaseActivityProvider, this, [this](const auto&) { showActivity(); });
    watchOverview();
    watchStats();
    // The first drawing is asked for here and does not depend on a watch reporting its present
    // state. Stats and activity need no call of their own: rebuildBlock fills them once the
    // overview has data.
    showBusiness();
    showOverview();
    // Amounts follow the stored currency.
    if (context.session)
        connect(context.session, &Session::currencyChanged, this, [this] {
            // With the block already built, showOverview renews just the quick-access cards and
            // the overview card, so the category amounts need showStats as well.
            showOverview();
            showStats();
        });
    // The sections that carry messages are made anew in a new language.
    connect(&S::changes(), &LocaleChangeNotifier::changed, this, &HomeScreen::retranslate);
}

// Makes the translated sections anew, although the data behind them has not changed.
void HomeScreen::retranslate()
{
    // Forgets which grid was built, so that rebuildGrid does not return early. If there is no
    // business record yet, the grid is built when one arrives.
    m_gridBranch = -1;
    showBusiness();
    // showOverview keeps a block that already shows data and just sets its model, which would
    // leave the old language in its headings and cards. The block is therefore rebuilt here,
    // unless showOverview has just made it on the way from another kind.
    const BlockKind kind = m_blockKind;
    showOverview();
    if (kind == BlockKind::Data && m_blockKind == BlockKind::Data)
        rebuildBlock(BlockKind::Data);
}

HomeScreen::~HomeScreen() = default;

// Lays out the header over a scrolling body; the header is outside the scroll area and stays in
// place. The slots are left empty for the show methods to fill.
QWidget* HomeScreen::buildPage()
{
    auto* page = new QWidget(m_states);
    auto* column = ui::column(page, {0, 0, 0, 0}, 8);
    m_header = new HomeHeader(page);
    column->addWidget(m_header);
    connect(m_header, &HomeHeader::branchesRequested, this, [this] { open(QStringLiteral("/branch")); });
    connect(m_header, &HomeHeader::profileRequested, this,
            [this] { navigation::pushPage(this, hookPage(m_hooks.profile, QStringLiteral("Profile"))); });
    connect(m_header, &HomeHeader::refreshRequested, this, &HomeScreen::refreshAllProviders);

    // Made without a parent: the scroll area takes it over at the end of this method.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("homeBodyContent"));
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(kSideMargin, 4, kSideMargin, 96); // room for the floating bottom bar
    content->setSpacing(0);

    m_refreshing = style::label(QStringLiteral("Refreshing…"), 12, QFont::DemiBold, style::kSlate, body);
    m_refreshing->setObjectName(QStringLiteral("homeRefreshing"));
    m_refreshing->setAlignment(Qt::AlignCenter);
    m_refreshing->hide();
    content->addWidget(m_refreshing);

    // A failed read of the business record stands where the figures were: they are not shown
    // as current while the record behind them cannot be read.
    m_businessRead = new RetryPanel(RetryPanel::Style::Page, QStringLiteral("homeBusinessRead"), body);
    m_businessRead->setTitle(QStringLiteral("The business details could not be loaded."));
    // Hidden until showPermission finds that the latest read failed.
    m_businessRead->hide();
    connect(m_businessRead, &RetryPanel::retryRequested, this, &HomeScreen::retryBusiness);
    content->addWidget(m_businessRead);

    // Groups what a failed business read or a missing right hides, so that one setVisible call
    // covers it. The grid's slot is added to the body instead and stays.
    m_dashboardPart = new QWidget(body);
    m_dashboardPart->setObjectName(QStringLiteral("homeDashboardPart"));
    auto* part = ui::column(m_dashboardPart, {0, 0, 0, 0}, 0);
    part->addWidget(heading(QStringLiteral("Quick Access"), m_dashboardPart));
    m_quickAccess = new SectionSlot(m_dashboardPart);
    m_quickAccess->setObjectName(QStringLiteral("quickAccess"));
    part->addWidget(m_quickAccess);
    part->addSpacing(16);
    m_block = new SectionSlot(m_dashboardPart);
    m_block->setObjectName(QStringLiteral("overviewBlock"));
    part->addWidget(m_block);
    part->addSpacing(24);
    part->addWidget(heading(QStringLiteral("Quick Actions"), m_dashboardPart));
    content->addWidget(m_dashboardPart);

    m_grid = new SectionSlot(body);
    m_grid->setObjectName(QStringLiteral("quickActions"));
    content->addWidget(m_grid);
    // Takes up spare height, so that a tall window does not pull the sections apart.
    content->addStretch();
    m_scroll = transparentScrollArea(QStringLiteral("homeBody"), body, page);
    column->addWidget(m_scroll, 1);

    // The pull and the header's refresh button end in the same method, so one guard holds back
    // both.
    auto* pull = new PullToRefresh(this, m_scroll);
    connect(pull, &PullToRefresh::pulled, this, &HomeScreen::refreshAllProviders);
    return page;
}

// The width left for the sections: a screen 800 wide gives 800 - 2 * 16 = 768.
int HomeScreen::availableWidth() const
{
    return width() - 2 * kSideMargin;
}

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wide = layout::overviewIsWide(availableWidth());
    // The block is rebuilt when the width crosses the limit, not at each step of a resize, since a
    // rebuild makes all its widgets again. While the block is loading or hidden it is enough to
    // note m_wide, which the next rebuildBlock reads.
    if (wide != m_wide) {
        m_wide = wide;
        if (m_blockKind == BlockKind::Data)
            rebuildBlock(BlockKind::Data);
    }
    // The cast leaves out content that is no grid; the quick-access slot may hold the shimmer or
    // the error box instead of the cards.
    if (auto* grid = m_grid->content() ? qobject_cast<GridBox*>(m_grid->content()) : nullptr)
        grid->relayout(); // its columns follow the window
    if (auto* cards = m_quickAccess->content() ? qobject_cast<GridBox*>(m_quickAccess->content()) : nullptr)
        cards->relayout();
}

// The provider is keyed by period, so the watch is good for one period and must be set again
// whenever m_overviewPeriod changes.
void HomeScreen::watchOverview()
{
    m_overviewWatch = m_container.watch(dashboardInfoProvider(m_overviewPeriod), this,
                                        [this](const auto&) { showOverview(); });
}

void HomeScreen::watchStats()
{
    m_statsWatch = m_container.watch(dashboardInfoProvider(m_statsPeriod), this, [this](const auto&) { showStats(); });
}

void HomeScreen::setOverviewPeriod(const QString& key)
{
    // The member is changed before the chooser is told, so a call that came back with the same key
    // would end here.
    if (key == m_overviewPeriod)
        return;
    m_overviewPeriod = key;
    if (m_overview)
        m_overview->chooser()->setSelectedKey(key);
    watchOverview();
    // A period without a value yet turns the block into its shimmer, chooser included; the block
    // made later starts its chooser at m_overviewPeriod.
    showOverview();
}

void HomeScreen::setStatsPeriod(const QString& key)
{
    if (key == m_statsPeriod)
        return;
    m_statsPeriod = key;
    watchStats();
    // Also brings the chooser to the new key, and replaces the categories alone; the overview card
    // keeps its own period.
    showStats();
}

bool HomeScreen::isRefreshing() const
{
    return m_guard->isRefreshing();
}

// Starts the reads and returns; the results come back through the watches.
void HomeScreen::refreshAllProviders()
{
    // False while the pause after an earlier refresh lasts, and then nothing is read.
    if (!m_guard->tryStart())
        return;
    // A refresh that throws skips those after it; the message is shown and the pause is lifted.
    try {
        m_container.refresh(summaryInfoProvider);
        m_container.refresh(dashboardInfoProvider(m_overviewPeriod));
        // With equal periods both keys name the same provider, and a second refresh would repeat
        // the read just started.
        if (m_statsPeriod != m_overviewPeriod)
            m_container.refresh(dashboardInfoProvider(m_statsPeriod));
        m_container.refresh(bannerProvider);
        m_container.refresh(businessInfoProvider);
        if (m_hooks.refreshParties)
            m_hooks.refreshParties();
    } catch (const std::exception& e) {
        // A later pull tries again at once.
        m_guard->clear();
        ui::TolvaneCustomSnackBar::show(this, false, QString::fromUtf8(e.what()));
    }
}

// Each call asks for the page again, so no page is kept between visits.
void HomeScreen::open(const QString& route)
{
    navigation::pushPage(this, routePage(m_hooks, route));
}

// Serves the Retry of both panels. It does not ask the guard, so a retry works during the pause
// after a refresh too.
void HomeScreen::retryBusiness()
{
    m_container.refresh(businessInfoProvider);
}

// Chooses between the three pages and passes a record on to the header and the grid. The result
// depends on both the latest outcome and whether any record is held: a failed first read gives
// page 1, while a failed later read keeps page 2 with the panel in place of the figures.
void HomeScreen::showBusiness()
{
    const auto value = m_container.read(businessInfoProvider);
    // While a read runs again after a failure, the failure stays with its Retry held.
    if (value.hasError())
        m_businessFailed = true;
    else if (value.hasData())
        m_businessFailed = false;
    // Both buttons are held while a read is running, so that it cannot be asked for twice.
    m_businessError->retryButton()->setEnabled(!value.isLoading());
    m_businessRead->retryButton()->setEnabled(!value.isLoading());
    // The texts change on an error alone, so the last message stays readable during the retry.
    if (value.hasError()) {
        m_businessError->setText(value.errorMessage());
        m_businessRead->setText(value.errorMessage());
    }
    // No record to show. A first read gives the shimmer; a retry after a failure leaves
    // m_businessFailed true and so stays on the error page.
    if (!value.hasValue()) {
        m_states->setCurrentIndex(m_businessFailed ? 1 : 0);
        return;
    }
    m_states->setCurrentIndex(2);
    const BusinessInformationModel& record = *value.value();
    m_header->setRecord(record);
    // Needed here even if the rights are unchanged, because m_businessFailed may have changed
    // above.
    showPermission();
    rebuildGrid(record);
}

// The panel and the figures are never visible together. Without the right and without a failure,
// neither is shown.
void HomeScreen::showPermission()
{
    m_businessRead->setVisible(m_businessFailed);
    m_dashboardPart->setVisible(!m_businessFailed
                                && PermissionService(m_container).hasPermission(QString::fromLatin1(kDashboardRead)));
}

// The record matters to the grid just by whether Branch is offered, so a refreshed record with the
// same answer keeps the grid. The stored -1 equals neither 0 nor 1 and forces a build.
void HomeScreen::rebuildGrid(const BusinessInformationModel& record)
{
    const bool offer = offersBranchEntry(record);
    if (m_gridBranch == int(offer))
        return;
    m_gridBranch = int(offer);
    m_grid->setContent(buildQuickActionGrid(getFreeIcons(offer, S::of(this)), m_container, m_hooks, nullptr));
}

// Draws the quick-access cards and sets the form of the block below. An error is tested first and
// wins over an older value that may still be held.
void HomeScreen::showOverview()
{
    const auto value = m_container.read(dashboardInfoProvider(m_overviewPeriod));
    const QString money = currency();
    if (value.hasError()) {
        // The error with a way to read the period again: the block with the period chooser is
        // gone with the figures.
        auto* box = new QWidget;
        auto* column = ui::column(box, {0, 0, 0, 0}, 10);
        auto* error = style::label(value.errorMessage(), 12, QFont::Normal, style::kMuted, box);
        error->setObjectName(QStringLiteral("quickAccessError"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        // Keeps QLabel from reading a message that looks like markup as rich text.
        error->setTextFormat(Qt::PlainText);
        column->addWidget(error);
        auto* retry = style::retryButton(S::of(this).retry(), QStringLiteral("quickAccessRetry"), 34, box);
        FocusRing::attach(retry, QColor(0xFFE5A93C), 10);
        connect(retry, &QPushButton::clicked, this,
                [this] { m_container.refresh(dashboardInfoProvider(m_overviewPeriod)); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        m_quickAccess->setContent(box);
        rebuildBlock(BlockKind::Hidden);
        return;
    }
    // The shimmer is for a read with no value at all; a read that still holds one goes on to draw
    // it, so the figures do not vanish.
    if (!value.hasValue()) {
        m_quickAccess->setContent(cardShimmer(nullptr));
        rebuildBlock(BlockKind::Loading);
        return;
    }
    const DashboardOverviewModel& model = *value.value();
    m_quickAccess->setContent(quickAccessCards(PeriodFigures::of(model), filterDisplayName(m_overviewPeriod), money,
                                               nullptr));
    // A block that already shows data is kept and given the new model, which leaves its choosers
    // and the scroll position of the activity list alone.
    if (m_blockKind != BlockKind::Data || !m_overview)
        rebuildBlock(BlockKind::Data);
    else
        m_overview->setModel(model, money);
}

// Makes a new chooser at the current stats period, without a parent; the layout or section it is
// put in adopts it.
PeriodDropdown* HomeScreen::statsChooser()
{
    auto* chooser = new PeriodDropdown(homePeriodOptions(), m_statsPeriod);
    chooser->setObjectName(QStringLiteral("statsPeriod"));
    connect(chooser, &PeriodDropdown::chosen, this, &HomeScreen::setStatsPeriod);
    return chooser;
}

// Replaces the overview block with the given form and records it in m_blockKind. It takes no
// model, since a resize or a new language calls it too, and reads what it needs from the
// providers.
void HomeScreen::rebuildBlock(BlockKind kind)
{
    m_blockKind = kind;
    // The old widgets live on until their deferred deletion, so the QPointers would not be null
    // yet. Cleared here, they make showStats and showActivity do nothing while the block has no
    // sections.
    m_overview.clear();
    m_statsChooser.clear();
    m_categories.clear();
    m_activity.clear();
    if (kind == BlockKind::Hidden) {
        m_block->setContent(nullptr);
        // An empty slot that stayed visible could still take part in the layout, so it is hidden
        // as well.
        m_block->hide();
        return;
    }
    m_block->show();
    if (kind == BlockKind::Loading) {
        m_block->setContent(overviewShimmer(nullptr));
        return;
    }

    // Built apart from the slot and handed over when complete; the old content stays until then.
    auto* block = new QWidget;
    m_overview = new OverviewCard(m_overviewPeriod, m_clock, block);
    connect(m_overview->chooser(), &PeriodDropdown::chosen, this, &HomeScreen::setOverviewPeriod);
    m_categories = new SectionSlot(block);
    m_activity = new SectionSlot(block);
    auto* overviewColumn = ui::column(nullptr, 0);
    overviewColumn->addWidget(heading(QStringLiteral("Business Overview"), block));
    overviewColumn->addWidget(m_overview);

    if (m_wide) {
        block->setObjectName(QStringLiteral("overviewWide"));
        block->setFixedHeight(kWideBlockHeight);
        auto* row = ui::row(block, {0, 0, 0, 0}, 20);
        overviewColumn->addStretch();
        // The two columns share the width 10 to 14: a block 980 wide has 960 left beside the gap
        // of 20, which gives 400 and 560 where the minimum widths allow it.
        row->addLayout(overviewColumn, 10);

        auto* statsColumn = ui::column(nullptr, 0);
        statsColumn->addWidget(heading(QStringLiteral("Business Stats & Activity"), block));
        auto* card = new HomeCard(block);
        card->setObjectName(QStringLiteral("statsCard"));
        auto* inside = ui::column(card, HomeCard::inset({14, 12, 14, 12}), 16);
        auto* top = new QHBoxLayout;
        auto* tinted = new QWidget(card);
        tinted->setObjectName(QStringLiteral("statsChooserBox"));
        tinted->setFixedHeight(38);
        tinted->setStyleSheet(QStringLiteral("#statsChooserBox { background: #EEF2FF; border-radius: 10px; }"));
        auto* tintedRow = ui::row(tinted, {0, 0, 0, 0});
        // Set in the wide form alone. In the narrow form showStats puts a chooser inside the
        // categories section, and this pointer stays null.
        m_statsChooser = statsChooser();
        tintedRow->addWidget(m_statsChooser);
        top->addWidget(tinted);
        top->addStretch();
        top->addWidget(viewAllLink([this] { open(QStringLiteral("/Sales List")); }, card));
        inside->addLayout(top);
        auto* halves = ui::row(nullptr, 14);
        m_categories->setParent(card);
        m_activity->setParent(card);
        halves->addWidget(m_categories, 1);
        halves->addWidget(vline(card));
        halves->addWidget(m_activity, 1);
        // The stretch lets the halves fill the height left under the top row, as the block's
        // height is fixed.
        inside->addLayout(halves, 1);
        statsColumn->addWidget(card, 1);
        row->addLayout(statsColumn, 14);
    } else {
        block->setObjectName(QStringLiteral("overviewNarrow"));
        auto* column = ui::column(block, {0, 0, 0, 0}, 0);
        column->addLayout(overviewColumn);
        // A section of the narrow column: 16 of space, its heading, and its card below.
        auto section = [column, block](const QString& title, const QString& cardName) {
            column->addSpacing(16);
            column->addWidget(heading(title, block));
            auto* card = new HomeCard(block);
            card->setObjectName(cardName);
            column->addWidget(card);
            return std::pair{card, ui::column(card, HomeCard::inset({14, 12, 14, 12}))};
        };
        const auto [categoriesCard, categoriesInside] = section(QStringLiteral("Top Categories"),
                                                                QStringLiteral("categoriesCard"));
        m_categories->setParent(categoriesCard);
        categoriesInside->addWidget(m_categories);
        const auto [activityCard, activityInside] = section(QStringLiteral("Recent Activity"),
                                                            QStringLiteral("activityCard"));
        auto* top = new QHBoxLayout;
        top->addStretch();
        top->addWidget(viewAllLink([this] { open(QStringLiteral("/Sales List")); }, activityCard));
        activityInside->addLayout(top);
        m_activity->setParent(activityCard);
        // The narrow block has no fixed height, so the list gets a limit of its own and scrolls
        // within it.
        m_activity->setMaximumHeight(kNarrowActivityHeight);
        activityInside->addWidget(m_activity);
    }
    m_block->setContent(block);

    // The card is new and empty. Without this a rebuild from a resize would show no figures until
    // the provider next changed.
    if (const auto value = m_container.read(dashboardInfoProvider(m_overviewPeriod)); value.hasValue())
        m_overview->setModel(*value.value(), currency());
    // These two fill the slots made above, so they must come after m_categories and m_activity are
    // set.
    showStats();
    showActivity();
}

// Replaces the categories section with the figures of the stats period.
void HomeScreen::showStats()
{
    if (m_statsChooser)
        m_statsChooser->setSelectedKey(m_statsPeriod);
    // No block with data stands at present; rebuildBlock calls this again when it makes one.
    if (!m_categories)
        return;
    const auto value = m_container.read(dashboardInfoProvider(m_statsPeriod));
    // Loading or failed: all four count 0, which reads "No Data Available".
    const bool ready = value.hasData() || value.isRefreshing();
    const PeriodFigures figures = ready ? PeriodFigures::of(value.valueOrNull()) : PeriodFigures{};
    // The wide form has its chooser in the card's top row and passes none. The narrow form gets a
    // new one with each new section, set to m_statsPeriod.
    m_categories->setContent(categoriesSection(figures, currency(), m_wide ? nullptr : statsChooser(), nullptr));
}

// Merges sales and purchases into one list. The reads are independent: if one has failed or is
// still without a value, it counts as empty and the other is still listed.
void HomeScreen::showActivity()
{
    if (!m_activity)
        return;
    const auto sales = m_container.read(saleActivityProvider);
    const auto purchases = m_container.read(purchaseActivityProvider);
    static const QList<ActivityRecord> none;
    const QList<ActivityRecord>* saleRecords = valueOf(sales);
    const QList<ActivityRecord>* purchaseRecords = valueOf(purchases);
    // m_clock may be null, and then the system time serves.
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    const auto rows = recentActivityRows(saleRecords ? *saleRecords : none, purchaseRecords ? *purchaseRecords : none, now);
    m_activity->setContent(recentActivityList(
        rows,
        [self = QPointer<HomeScreen>(this)](const RecentActivityRow& row) {
            // The row's function holds the screen through a QPointer and does nothing once the
            // screen is gone.
            if (self)
                self->open(row.kind == ActivityRecord::Kind::Sale ? QStringLiteral("/Sales List")
                                                                  : QStringLiteral("/Purchase List"));
        },
        nullptr));
}

} // namespace orvella::home
