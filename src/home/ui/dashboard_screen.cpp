/*
 * Shows one period's business figures on a stack of three pages: loading, error and data. The
 * selected period and the two range ends form a key, and that key is what gets refreshed, watched
 * and read from the provider container. A change of selection updates those fields first, then
 * moves the watch and redraws, so the screen follows the new key. Each redraw reads the provider's
 * current value and picks the page from it; permission only swaps the figures for a refusal inside
 * the data page. Both text pages can be rebuilt at run time, so the widget pointers kept as
 * members belong to the latest build.
 */
#include "home/ui/dashboard_screen.h"

#include "core/documents/format/number_format.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/user_permission_notifier.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/holding_page.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/date_selector.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/pos_date_picker.h"
#include "home/logic/dashboard_period.h"
#include "home/logic/home_layout.h"
#include "home/logic/home_providers.h"
#include "home/logic/home_texts.h"
#include "home/logic/period_figures.h"
#include "core/period/refresh_guard.h"
#include "home/ui/dashboard_chart.h"
#include "home/ui/dashboard_tiles.h"
#include "home/ui/grid_box.h"
#include "home/ui/home_card.h"
#include "home/ui/home_sections.h"
#include "home/ui/home_style.h"
#include "home/ui/period_dropdown.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/s.h"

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

constexpr char kDashboardRead[] = "dashboard.read";
// The earliest day handed to the date pickers. The picker for the range's end uses it only while
// no start date is set.
const QDate kFirstPickable(2021, 1, 1);
constexpr int kSevenDays = 7;

// Indexes into m_states, so they must match the order in which the constructor and retranslate add
// the pages.
enum Page { LoadingPage = 0, ErrorPage = 1, DataPage = 2 };

// Day, short month and year in the message locale: 5 March 2024 reads "05 Mar 2024" in English. An
// unset date gives the prompt to select one.
QString shownDate(const std::optional<QDateTime>& date, const S& s)
{
    return date ? messageLocale().toString(date->date(), QStringLiteral("dd MMM yyyy")) : s.selectDate();
}

// One figure of the dashboard: its title, glyph and accent.
using FigureSpec = std::tuple<QString, glyphs::Glyph, QColor>;

// A grid named name of figure cards of look, one for each spec in order, each kept in cards.
GridBox* figureGrid(const QString& name, GridBox::Shape shape, FigureCard::Look look,
                    std::initializer_list<FigureSpec> specs, QList<FigureCard*>& cards, QWidget* parent)
{
    auto* grid = new GridBox(12, std::move(shape), parent);
    grid->setObjectName(name);
    for (const auto& [text, glyph, accent] : specs) {
        auto* card = new FigureCard(look, text, glyph, accent);
        // The position in cards is how showFigures finds a card again, so the order of the specs
        // must match the order of the values written there.
        cards.append(card);
        grid->addItem(card);
    }
    return grid;
}

} // namespace

// The period options and the selected key are set before the body runs, because building the pages
// creates selectors that read both.
DashboardScreen::DashboardScreen(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
    , m_clock(context.service<Clock>(QString::fromLatin1(channels::clock)))
    , m_periodOptions(dashboardPeriodOptions(S::of(this)))
    , m_selectedPeriod(QString::fromLatin1(period_keys::today))
    , m_guard(new RefreshGuard(kRefreshPause, m_clock, this))
    , m_states(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("dashboardScreen"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(m_states);

    m_states->addWidget(ui::holdingPage(new BusySpinner, QStringLiteral("dashboardLoading"), m_states));
    m_states->addWidget(buildErrorPage());
    m_states->addWidget(buildDataPage());

    // The watches come after the pages are built: showPermission uses m_figures and m_denied,
    // which are null until buildDataPage has run.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showPermission(); });
    m_permissionWatch = m_container.watch(userPermissionProvider, this, [this] { showPermission(); });
    watchKey();
    // Draws the first state directly instead of waiting for a change to be reported.
    showState();
    // Amounts follow the stored currency.
    if (context.session)
        connect(context.session, &Session::currencyChanged, this, &DashboardScreen::showState);
    // In a new language the pages are made anew; the chosen period and range stay.
    connect(&S::changes(), &LocaleChangeNotifier::changed, this, &DashboardScreen::retranslate);
}

// Rebuilds the error and data pages and leaves the loading page, which holds only a spinner, at
// index 0. Period, range and watches are untouched, so showState can refill the new widgets from
// the same key.
void DashboardScreen::retranslate()
{
    const int shown = m_states->currentIndex();
    m_periodOptions = dashboardPeriodOptions(S());
    // The pull handler was made for the old scroll area, and buildDataPage makes another. m_pull
    // is a QPointer, so it reads null if the object is already gone, and deleting null does
    // nothing.
    delete m_pull;
    // The highest index goes first. Removing page 1 first would shift the data page from 2 to 1,
    // and widget(2) would then return null.
    for (int page : {DataPage, ErrorPage}) {
        QWidget* old = m_states->widget(page);
        m_states->removeWidget(old);
        // removeWidget only takes the page out of the stack; it stays a child of m_states until it
        // is deleted here, once control is back in the event loop.
        old->deleteLater();
    }
    // figureGrid appends to these lists. Without clearing, indexes 0 to 3 of the headlines would
    // still point at cards of the discarded page.
    m_headlines.clear();
    m_tiles.clear();
    m_states->addWidget(buildErrorPage());
    m_states->addWidget(buildDataPage());
    m_states->setCurrentIndex(shown);
    // No real resize follows a rebuild, so this gives the new content its side margins. The null
    // event skips the base class call.
    resizeEvent(nullptr);
    showState();
}

DashboardScreen::~DashboardScreen() = default;

// Local time from the clock service, or from the system when there is no such service or it has
// been destroyed.
QDateTime DashboardScreen::now() const
{
    return m_clock ? m_clock->now().toLocalTime() : QDateTime::currentDateTime();
}

// Makes a selector without a parent; the caller sets one. It is used once per page, and both
// selectors lead to selectPeriod.
PeriodDropdown* DashboardScreen::selector(const char* name)
{
    auto* dropdown = new PeriodDropdown(m_periodOptions, m_selectedPeriod);
    dropdown->setObjectName(QString::fromLatin1(name));
    connect(dropdown, &PeriodDropdown::chosen, this, &DashboardScreen::selectPeriod);
    return dropdown;
}

// The message label starts empty and is filled by showState when the value has an error. The
// stretches above and below keep the content centred vertically.
QWidget* DashboardScreen::buildErrorPage()
{
    auto* page = new QWidget(m_states);
    page->setObjectName(QStringLiteral("dashboardError"));
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    m_errorText = style::label(QString(), 14, QFont::Medium, style::kSlate, page);
    m_errorText->setObjectName(QStringLiteral("dashboardErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    column->addWidget(m_errorText);
    column->addSpacing(16);
    // A way out: try again, or look at another period.
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_errorSelector = selector("dashboardErrorPeriod");
    m_errorSelector->setParent(page);
    actions->addWidget(m_errorSelector);
    auto* retry = style::retryButton(S::of(this).retry(), QStringLiteral("dashboardRetry"), 38, page);
    connect(retry, &QPushButton::clicked, this, [this] {
        // An explicit retry always asks again.
        m_guard->clear();
        // Without the clear, a press 400 ms after the last refresh would be dropped, since the
        // guard's pause is one second.
        refreshData();
    });
    actions->addWidget(retry);
    actions->addStretch();
    column->addLayout(actions);
    column->addStretch();
    return page;
}

// Builds the scrolling page and points the member widgets at the new ones. The header and date row
// sit outside the figures widget, so the period can still be changed while the refusal is shown.
QWidget* DashboardScreen::buildDataPage()
{
    const S& s = S::of(this);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("dashboardContent"));
    auto* column = ui::column(m_content, {16, 24, 16, 24}, 16);

    auto* header = new QHBoxLayout;
    auto* title = style::label(s.dashboard(), 22, QFont::ExtraBold, style::kInk, m_content);
    title->setObjectName(QStringLiteral("dashboardTitle"));
    header->addWidget(title);
    header->addStretch();
    m_selector = selector("dashboardPeriod");
    m_selector->setParent(m_content);
    header->addWidget(m_selector);
    column->addLayout(header);

    m_dateRow = new HomeCard(m_content);
    m_dateRow->setObjectName(QStringLiteral("dashboardDateRow"));
    auto* dates = ui::row(m_dateRow, HomeCard::inset({14, 10, 14, 10}));
    m_from = buildDateSelector(s.selectDate(), s.from(), m_dateRow);
    m_from->setObjectName(QStringLiteral("dashboardFrom"));
    m_to = buildDateSelector(s.selectDate(), s.to(), m_dateRow);
    m_to->setObjectName(QStringLiteral("dashboardTo"));
    auto* divider = new QFrame(m_dateRow);
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(style::kBorder.name()));
    dates->addWidget(m_from, 1);
    dates->addSpacing(12);
    dates->addWidget(divider);
    dates->addSpacing(12);
    dates->addWidget(m_to, 1);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_from, &DateSelector::clicked, this, [this] { selectFromDate(); });
    connect(m_to, &DateSelector::clicked, this, [this] { selectToDate(); });
    // Hidden until showDates finds that a custom range is selected.
    m_dateRow->hide();
    column->addWidget(m_dateRow);

    // Figures or the refusal: only the shown one takes part in the layout.
    auto* figures = new QWidget(m_content);
    m_figures = figures;
    figures->setObjectName(QStringLiteral("dashboardFigures"));
    auto* figuresColumn = ui::column(figures, {0, 0, 0, 0}, 16);

    // Sales, purchases, income, expense: the same order as the headline array in showFigures.
    // Changing one without the other puts amounts under the wrong titles.
    figuresColumn->addWidget(figureGrid(QStringLiteral("headlineCards"),
                                        GridBox::fixed(&layout::headlineColumns, &layout::headlineHeight),
                                        FigureCard::Look::Headline,
                                        {
                                            {s.sales(), glyphs::Glyph::Cart, style::kSales},
                                            {s.purchased(), glyphs::Glyph::Bag, style::kPurchase},
                                            {s.income(), glyphs::Glyph::MoneyIn, style::kViolet},
                                            {s.expense(), glyphs::Glyph::MoneyOut, style::kRed},
                                        },
                                        m_headlines, figures));

    auto* overview = new HomeCard(figures);
    overview->setObjectName(QStringLiteral("transactionOverview"));
    auto* overviewColumn = ui::column(overview, HomeCard::inset({16, 14, 16, 10}), 10);
    overviewColumn->addWidget(style::label(s.tranSacOver(), 16, QFont::ExtraBold, style::kInk, overview));
    auto* legend = ui::row(nullptr, 16);
    // Both legend labels start empty, because their text includes the amount; showFigures writes
    // title and amount together.
    m_salesLegend = style::label(QString(), 13, QFont::DemiBold, style::kInk, nullptr);
    m_salesLegend->setObjectName(QStringLiteral("dashboardSalesLegend"));
    m_purchaseLegend = style::label(QString(), 13, QFont::DemiBold, style::kInk, nullptr);
    m_purchaseLegend->setObjectName(QStringLiteral("dashboardPurchaseLegend"));
    legend->addWidget(legendItem(style::kSales, m_salesLegend, overview));
    legend->addWidget(legendItem(style::kPurchase, m_purchaseLegend, overview));
    legend->addStretch();
    overviewColumn->addLayout(legend);
    m_chart = new DashboardChart(m_clock, overview);
    m_chart->setFixedHeight(280);
    overviewColumn->addWidget(m_chart);
    figuresColumn->addWidget(overview);

    // These six specs are paired by index with the list from statTileValues, so their order has to
    // follow that list.
    figuresColumn->addWidget(figureGrid(QStringLiteral("statTiles"),
                                        GridBox::fixed(&layout::tileColumns, &layout::tileHeight),
                                        FigureCard::Look::Tile,
                                        {
                                            {s.totalDue(), glyphs::Glyph::Receipt, style::kRed},
                                            {s.stockValue(), glyphs::Glyph::Box, style::kAmber},
                                            {s.item(), glyphs::Glyph::Category, style::kPurchase},
                                            {s.categories(), glyphs::Glyph::Squares, style::kViolet},
                                            {s.totalProfit(), glyphs::Glyph::RisingTrend, style::kSales},
                                            {s.loss(), glyphs::Glyph::FallingTrend, style::kRed},
                                        },
                                        m_tiles, figures));
    figuresColumn->addSpacing(60);
    column->addWidget(figures);

    QWidget* denied = deniedPage(QStringLiteral("dashboardDenied"), m_content);
    m_denied = denied;
    denied->hide();
    column->addWidget(denied);
    column->addStretch();
    auto* scroll = transparentScrollArea(QStringLiteral("dashboardPage"), m_content, m_states);

    auto* pull = new PullToRefresh(this, scroll);
    m_pull = pull;
    connect(pull, &PullToRefresh::pulled, this, [this] {
        if (m_states->currentIndex() == DataPage)
            refreshData(); // the error page offers Retry instead
    });
    return scroll;
}

// Takes the side margin from the width of the stack. The check on m_content covers a resize that
// arrives before the data page is built, and a null event comes from retranslate.
void DashboardScreen::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (m_content) {
        const int margin = layout::dashboardSideMargin(m_states->width());
        m_content->layout()->setContentsMargins(margin, 24, margin, 24);
    }
}

// Refresh, watch and read all build their key here, so they agree as long as watchKey runs after
// every change to the period or the dates.
QString DashboardScreen::rangeKey() const
{
    return dashboardRangeKey(m_selectedPeriod, m_fromDate, m_toDate);
}

bool DashboardScreen::isRefreshing() const
{
    return m_guard->isRefreshing();
}

// A refresh inside the pause is dropped, not queued. Callers that changed the selection therefore
// still call watchKey and showState themselves.
void DashboardScreen::refreshData()
{
    if (!m_guard->tryStart())
        return;
    m_container.refresh(dashboardInfoProvider(rangeKey()));
}

// The key is stored first because refreshData, watchKey and showState all derive the range from
// it. Custom Date skips the explicit refresh and relies on the watch and read that follow.
void DashboardScreen::selectPeriod(const QString& key)
{
    m_selectedPeriod = key;
    m_isCustomDate = key == QLatin1StringView(period_keys::customDate);
    if (m_isCustomDate) {
        // The default range: the last seven calendar days, at the time of day of now.
        const QDateTime at = now();
        // Chosen on 15 March at 14:30, the range runs from 8 March 14:30 to 15 March 14:30. Any
        // earlier custom range is overwritten.
        m_fromDate = at.addDays(-kSevenDays);
        m_toDate = at;
    } else {
        refreshData();
    }
    watchKey();
    showState();
}

void DashboardScreen::pickFromDate(QDate date)
{
    pickRangeEnd(m_fromDate, m_toDate, date);
}

void DashboardScreen::pickToDate(QDate date)
{
    pickRangeEnd(m_toDate, m_fromDate, date);
}

void DashboardScreen::pickRangeEnd(std::optional<QDateTime>& end, const std::optional<QDateTime>& otherEnd,
                                   QDate date)
{
    // A picked day means its midnight, while the default range carries a time of day. Picking 8
    // March when the default start is 8 March 14:30 therefore counts as a change; picking it again
    // does not.
    const QDateTime picked(date, QTime(0, 0));
    if (end && *end == picked)
        return;
    // end refers to m_fromDate or m_toDate itself, so from here on rangeKey() gives the new range,
    // which the refresh below needs.
    end = picked;
    // The new range's request goes out once: the refresh starts it, the watch then shares it.
    if (otherEnd)
        refreshData();
    watchKey();
    showState();
}

QCoro::Task<void> DashboardScreen::selectFromDate()
{
    // The screen may be destroyed while the picker is open. The QPointer is null then, and no
    // member is touched after the wait. A picker closed without a date changes nothing.
    QPointer<DashboardScreen> self(this);
    const QDate today = now().date();
    const std::optional<QDate> picked = co_await showPosDatePicker(this, kFirstPickable, today, today);
    if (self && picked)
        self->pickFromDate(*picked);
}

QCoro::Task<void> DashboardScreen::selectToDate()
{
    QPointer<DashboardScreen> self(this);
    const QDate today = now().date();
    // The start date takes the place of kFirstPickable here, so the choice for the end begins at
    // the start of the range.
    const QDate first = m_fromDate ? m_fromDate->date() : kFirstPickable;
    const std::optional<QDate> picked = co_await showPosDatePicker(this, first, today, today);
    if (self && picked)
        self->pickToDate(*picked);
}

// Replaces the handle of the previous key, so the screen holds one key watch at a time.
void DashboardScreen::watchKey()
{
    m_keyWatch = m_container.watch(dashboardInfoProvider(rangeKey()), this, [this](const auto&) { showState(); });
}

// Updates the selectors of both pages, since a choice made on one must also show on the other when
// the page changes.
void DashboardScreen::showDates()
{
    const S& s = S::of(this);
    m_dateRow->setVisible(m_isCustomDate);
    m_from->setDateText(shownDate(m_fromDate, s));
    m_to->setDateText(shownDate(m_toDate, s));
    m_selector->setSelectedKey(m_selectedPeriod);
    m_errorSelector->setSelectedKey(m_selectedPeriod);
}

void DashboardScreen::showState()
{
    // Comes before the early returns, so the selectors and dates are right on the error and
    // loading pages too.
    showDates();
    const auto value = m_container.read(dashboardInfoProvider(rangeKey()));
    // Errors are tested first: a value that has an error shows the error page, whatever else it
    // holds.
    if (value.hasError()) {
        m_errorText->setText(S::of(this).noDataFound() + u' ' + value.errorMessage());
        m_states->setCurrentIndex(ErrorPage);
        return;
    }
    if (!value.hasValue()) {
        m_states->setCurrentIndex(LoadingPage);
        return;
    }
    m_states->setCurrentIndex(DataPage);
    showFigures();
}

// Exactly one of the two widgets is made visible, and the current page of the stack stays as it
// is.
void DashboardScreen::showPermission()
{
    const bool allowed = PermissionService(m_container).hasPermission(QString::fromLatin1(kDashboardRead));
    m_figures->setVisible(allowed);
    m_denied->setVisible(!allowed);
}

// The cards are filled even when permission is missing. If it is granted later, showPermission
// alone can reveal amounts that are already up to date.
void DashboardScreen::showFigures()
{
    showPermission();
    const auto value = m_container.read(dashboardInfoProvider(rangeKey()));
    if (value.hasError() || !value.hasValue())
        return;
    const DashboardOverviewModel& model = *value.value();
    // Read again on each call, so a currency change only has to run showState to reformat every
    // amount.
    const QString money = currency();
    const PeriodFigures figures = PeriodFigures::of(model);
    const double headline[] = {figures.sales, figures.purchases, figures.income, figures.expense};
    for (int i = 0; i < 4; ++i)
        m_headlines[i]->setValue(moneyText(money, headline[i]));
    const S& s = S::of(this);
    m_salesLegend->setText(s.sales() + QStringLiteral(": ") + moneyText(money, figures.sales));
    m_purchaseLegend->setText(s.purchase() + QStringLiteral(": ") + moneyText(money, figures.purchases));
    const QList<QString> tiles = statTileValues(money, model);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setValue(tiles[i]);
    m_chart->setModel(model);
}

} // namespace orvella::home
