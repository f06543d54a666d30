/*
 * Shows one of five pages, chosen from the sales, the business record and the user's rights. A
 * change in any of the three leads to showState(), which reads the current values afresh, so the
 * order in which they arrive does not matter. When the sales differ from those last drawn,
 * showCards() starts the grid again and buildMoreCards() fills it in batches as the user scrolls.
 * refreshData() only starts the reloads; their results come back through the same watches.
 */
#include "sales/ui/sales_list_screen.h"

#include "core/crud/error_text.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/user_permission_notifier.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/scroll_near_end.h"
#include "core/widgets/centred_page.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/retry_panel.h"
#include "core/l10n/s.h"
#include "sales/logic/sale_providers.h"
#include "sales/ui/sale_row.h"
#include "sales/ui/widgets/sales_style.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

// The values are the page indexes of m_area, so their order must match the order in which
// buildArea() adds the pages: Loading is 0 and Cards is 4.
enum AreaPage { Loading, Failed, Empty, Denied, Cards };

} // namespace

SalesListScreen::SalesListScreen(AppContext& context, SalesScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("salesListScreen"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 0}, 14);
    column->addWidget(buildTopBar());
    m_unreadable = new RetryPanel(RetryPanel::Style::Banner, QStringLiteral("salesListUnreadable"), body);
    m_unreadable->hide();
    connect(m_unreadable, &RetryPanel::retryRequested, this, &SalesListScreen::refreshData);
    column->addWidget(m_unreadable);
    column->addWidget(buildArea(), 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, &SalesListScreen::refreshData);
    // The watches are set up after the page is built because showState() uses m_area, m_error and
    // m_unreadable at once.
    m_salesWatch = m_container.watch(salesTransactionProvider, this, [this](const auto&) { showState(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    // The rights follow the business record a moment after it arrives.
    m_permissionsWatch = m_container.watch(userPermissionProvider, this, [this] { showState(); });
    showState();
}

SalesListScreen::~SalesListScreen() = default;

QWidget* SalesListScreen::buildTopBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("salesListTopBar"));
    bar->setStyleSheet(QStringLiteral("#salesListTopBar { background: white; border-radius: 14px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 22));
    bar->setGraphicsEffect(shadow);
    auto* row = ui::row(bar, {18, 12, 12, 12});
    auto* title = ss::pageTitle(S::of(this).saleList(), bar);
    title->setObjectName(QStringLiteral("salesListTitle"));
    row->addWidget(title);
    row->addStretch(1);
    auto* refresh
        = ss::iconButton(ss::Icon::Refresh, ui::role::kAccent, QStringLiteral("Refresh (F5)"), bar, 20);
    refresh->setObjectName(QStringLiteral("salesListRefresh"));
    connect(refresh, &QToolButton::clicked, this, &SalesListScreen::refreshData);
    row->addWidget(refresh);
    return bar;
}

QWidget* SalesListScreen::buildArea()
{
    const S& s = S::of(this);
    m_area = new QStackedWidget(this);
    m_area->setObjectName(QStringLiteral("salesListArea"));

    m_area->addWidget(ui::loadingPage(QStringLiteral("salesListLoading"), m_area));

    m_error = new RetryPanel(RetryPanel::Style::Page, QStringLiteral("salesListError"), m_area);
    m_error->setTitle(QStringLiteral("The sales could not be loaded."));
    connect(m_error, &RetryPanel::retryRequested, this, &SalesListScreen::refreshData);
    m_area->addWidget(m_error);

    m_area->addWidget(centredPage(new EmptyWidget(s.addSale(), m_area), QStringLiteral("salesListEmpty"), m_area));
    m_area->addWidget(centredPage(new PermitDenyWidget(m_area), QStringLiteral("salesListDenied"), m_area));

    m_scroll = ui::scrollArea(m_area, QStringLiteral("salesListCards"));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* holder = new QWidget(m_scroll);
    holder->setObjectName(QStringLiteral("salesListGrid"));
    holder->setStyleSheet(QStringLiteral("#salesListGrid { background: transparent; }"));
    auto* holderColumn = ui::column(holder, {0, 0, 4, 12});
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(kCardGap);
    m_grid->setVerticalSpacing(0); // each card carries its own bottom margin
    // Equal stretches keep each column at a third of the width even when a row is not full, so a
    // single card does not spread over the whole row.
    for (int c = 0; c < kCardsPerRow; ++c)
        m_grid->setColumnStretch(c, 1);
    holderColumn->addLayout(m_grid);
    // Takes the spare height, so that a few cards stay at the top.
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
    ui::whenScrolledNearEnd(m_scroll, 200, this, [this] { buildMoreCards(); });
    m_area->addWidget(m_scroll);
    return m_area;
}

namespace {

QString unreadableSalesText(int count)
{
    return count == 1 ? QStringLiteral("1 sale could not be read")
                      : QStringLiteral("%1 sales could not be read").arg(count);
}

} // namespace

// The banner is hidden because the failure page already carries the message and its own Retry.
void SalesListScreen::showFailure(const QString& text)
{
    m_error->setText(text);
    m_area->setCurrentIndex(Failed);
    m_unreadable->hide();
}

// The tests run in order and the first that applies picks the page: sales missing or failed, no
// records, business record missing or failed, no permission, and last the cards.
void SalesListScreen::showState()
{
    const auto sales = m_container.read(salesTransactionProvider);
    // The cards last received stay while a refresh runs.
    if (!sales.hasValue()) {
        if (sales.hasError())
            showFailure(crud::listFailureText(sales.exception(), sales.errorMessage()));
        else
            m_area->setCurrentIndex(Loading);
        return;
    }
    // An error beside a kept value takes over the page only when no refresh is running; during a
    // retry the kept records are shown.
    if (sales.hasError() && !sales.isRefreshing()) {
        showFailure(crud::listFailureText(sales.exception(), sales.errorMessage()));
        return;
    }
    const SalesList& list = *sales.value();
    // No records does not always mean no sales: with 0 records and 3 unreadable ones the failure
    // page says "3 sales could not be read", where the empty page would suggest that nothing was
    // ever sold.
    if (list.records.isEmpty()) {
        if (list.unreadable > 0)
            showFailure(unreadableSalesText(list.unreadable));
        else
            m_area->setCurrentIndex(Empty);
        m_unreadable->setVisible(false);
        return;
    }
    m_unreadable->setText(unreadableSalesText(list.unreadable));
    m_unreadable->setVisible(list.unreadable > 0);
    const auto business = m_container.read(businessInfoProvider);
    // A failed read of the business record wins over the record it kept, and never reads as
    // "no permission".
    if (!business.hasValue() || business.hasError()) {
        if (business.hasError()) {
            showFailure(crud::listFailureText(business.exception(), business.errorMessage()));
        } else {
            m_area->setCurrentIndex(Loading);
        }
        return;
    }
    if (!PermissionService(m_container).hasPermission(QStringLiteral("sales.read"))) {
        m_area->setCurrentIndex(Denied);
        m_unreadable->hide();
        return;
    }
    // Compared before m_sales is overwritten, or it would always match. Keeping the cards for an
    // unchanged list also keeps the scroll position and the batches already built. The test for no
    // cards makes the first drawing happen.
    const bool same = m_business && m_sales == list.records && !m_cards.isEmpty();
    m_sales = list.records;
    // Must be set before showCards(), because buildMoreCards() builds nothing without a business
    // record.
    m_business = *business.value();
    m_area->setCurrentIndex(Cards);
    if (!same)
        showCards();
}

void SalesListScreen::showCards()
{
    // Deleting a card also takes it out of the grid layout, so the cells are free for the new
    // cards.
    for (SaleRow* card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    m_scroll->verticalScrollBar()->setValue(0);
    buildMoreCards();
}

void SalesListScreen::buildMoreCards()
{
    // The number of cards built is also the index of the next record, so no separate position is
    // kept. With 130 records the calls build 0 to 59, 60 to 119 and 120 to 129, and a further call
    // returns at once.
    const qsizetype from = m_cards.size();
    const qsizetype to = qMin(m_sales.size(), from + kCardBatch);
    if (from >= to || !m_business)
        return;
    for (qsizetype i = from; i < to; ++i) {
        auto* card = new SaleRow(m_context, m_sales.at(i), *m_business, m_hooks);
        // Record 7 lands in row 2, column 1, both counted from 0.
        m_grid->addWidget(card, int(i / kCardsPerRow), int(i % kCardsPerRow), Qt::AlignTop);
        m_cards.append(card);
    }
    // In a tall window a batch may leave nothing to scroll, and then no scrolling would ask for
    // the next one. This goes on until the view can scroll or the records run out.
    ui::whenNothingToScroll(m_scroll, this, [this] { buildMoreCards(); });
}

void SalesListScreen::refreshData()
{
    if (m_refreshing)
        return;
    // The flag covers a fixed time and not the loading itself, so isRefreshing() may turn false
    // while the data is still on its way.
    m_refreshing = true;
    m_container.refresh(salesTransactionProvider);
    m_container.refresh(businessInfoProvider);
    if (m_hooks.resetPrinter)
        m_hooks.resetPrinter(m_container);
    QTimer::singleShot(kRefreshGuardMs, this, [this] { m_refreshing = false; });
}

bool SalesListScreen::allowPop()
{
    auto* navigator = navigation::Navigator::of(this);
    // Without a home hook or a navigator there is nothing to put in place of the stack, so the
    // normal back step is allowed.
    if (!m_hooks.home || !navigator)
        return true;
    // The timer belongs to the navigator and holds its own copies, so it does not depend on this
    // screen still existing when it runs.
    QPointer<navigation::Navigator> target(navigator);
    auto home = m_hooks.home;
    // After the back request is answered: Home alone on the stack.
    QTimer::singleShot(0, navigator, [target, home] {
        if (target)
            [[maybe_unused]] auto shown = target->replaceAll(home(target));
    });
    // Refuses the single back step, since the queued call replaces the whole stack instead.
    return false;
}

} // namespace orvella::sales
