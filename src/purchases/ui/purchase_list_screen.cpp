/*
 * Shows the purchases as a three-column grid of cards, with loading, error, empty and denied pages
 * in the same area. showState() is the centre: it runs once at construction and again through the
 * page frame, and tests the purchase read, the business record and the read right in that order
 * before it keeps the records and calls showCards(). Cards are built in batches, and
 * buildMoreCards() adds the next one as the user scrolls. The cards' signals lead to the invoice,
 * PDF, edit and return steps, several of which depend on hooks read from a provider.
 */
#include "purchases/ui/purchase_list_screen.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/focus_ring.h"
#include "core/crud/error_text.h"
#include "core/documents/format/number_format.h"
#include "core/l10n/s.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/session/ui/branch_prompt_once.h"
#include "core/session/user_permission_notifier.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/scroll_near_end.h"
#include "core/ui/see_through_scroll.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/retry_panel.h"
#include "purchases/logic/purchase_cart_provider.h"
#include "purchases/logic/purchase_providers.h"
#include "purchases/ui/add_and_update_purchase_screen.h"
#include "purchases/ui/purchase_card.h"
#include "purchases/ui/purchase_navigation.h"
#include "purchases/ui/purchase_screen_hooks.h"
#include "purchases/ui/purchase_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

// Indexes into m_area; the constructor must add the pages in this order, or setCurrentIndex()
// shows the wrong one.
enum AreaPage { Loading, Failed, Empty, Denied, Grid };

QString unreadablePurchasesText(int count)
{
    return count == 1 ? QStringLiteral("1 purchase could not be read")
                      : QStringLiteral("%1 purchases could not be read").arg(count);
}

} // namespace

PurchaseListScreen::PurchaseListScreen(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
{
    setObjectName(QStringLiteral("purchaseListScreen"));
    const S& s = S::of(this);
    auto* body = new QWidget;
    auto* column = ui::column(body, {0, 12, 0, 0}, 6);

    auto* titleRow = ui::row(nullptr, {50, 0, 50, 0});
    auto* icon = new QLabel(body);
    icon->setPixmap(st::pixmap(st::Icon::Cart, ui::role::kAccent, 26));
    auto* title = ui::pageTitle(s.purchaseList(), QStringLiteral("purchaseListTitle"), body);
    auto* refresh = ui::flatIconButton(
        st::icon(st::Icon::Refresh, ui::role::kAccent), QStringLiteral("purchaseListRefresh"), body, 20,
        QStringLiteral("Refresh (F5)"));
    FocusRing::attach(refresh, ui::role::kInfo, 8);
    connect(refresh, &QToolButton::clicked, this, &PurchaseListScreen::refreshData);
    titleRow->addWidget(icon);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    titleRow->addWidget(refresh);
    column->addLayout(titleRow);
    // The banner sits above m_area rather than inside it, so changing the page does not remove it.
    // Paths that must not show it have to hide it themselves.
    m_unreadable = new RetryPanel(RetryPanel::Style::Banner, QStringLiteral("purchaseListUnreadable"), body);
    m_unreadable->hide();
    connect(m_unreadable, &RetryPanel::retryRequested, this, &PurchaseListScreen::refreshData);
    auto* bannerRow = ui::row(nullptr, {50, 0, 50, 0});
    bannerRow->addWidget(m_unreadable);
    column->addLayout(bannerRow);

    m_area = new QStackedWidget(body);
    m_area->setObjectName(QStringLiteral("purchaseListArea"));
    m_frame = new ListPageFrame(m_container, this, m_area, [this] { showState(); });
    // A refresh reloads the purchases alone. The business record and the rights reach the screen
    // through their own watches below.
    m_frame->setRefresh([this] { m_container.refresh(purchaseTransactionProvider); },
                        std::chrono::milliseconds(kRefreshGuardMs));
    m_frame->setOnFailure([this] { m_unreadable->hide(); });
    QWidget* loading = ui::loadingPage(QStringLiteral("purchaseListLoading"), m_area);
    m_area->addWidget(loading);
    m_frame->setLoadingPage(loading);
    auto* error = new RetryPanel(RetryPanel::Style::Page, QStringLiteral("purchaseListError"), m_area);
    error->setTitle(QStringLiteral("The purchases could not be loaded."));
    m_frame->setErrorPage(error);
    m_area->addWidget(error);
    auto* emptyPage = new QWidget(m_area);
    emptyPage->setObjectName(QStringLiteral("purchaseListEmpty"));
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(new EmptyWidget(s.addAPurchase(), emptyPage), 0, Qt::AlignCenter);
    emptyColumn->addStretch(1);
    m_area->addWidget(emptyPage);
    m_area->addWidget(deniedPage(QStringLiteral("purchaseListDenied"), m_area));

    const ui::SeeThroughScroll grid = ui::seeThroughScroll(
        m_area, QStringLiteral("purchaseListGrid"), QStringLiteral("purchaseGridHolder"));
    m_scroll = grid.scroll;
    m_gridHolder = grid.holder;
    auto* holderColumn = ui::column(m_gridHolder, {50, 20, 50, 20});
    m_grid = ui::grid(nullptr, 16);
    // Equal stretch on all three columns keeps a card at a third of the width even when its row is
    // not full.
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnStretch(c, 1);
    holderColumn->addLayout(m_grid);
    // Takes up the spare height, so a few cards stay at the top instead of spreading down the
    // page.
    holderColumn->addStretch(1);
    m_scroll->setWidget(m_gridHolder);
    ui::whenScrolledNearEnd(m_scroll, 400, this, [this] { buildMoreCards(); });
    m_area->addWidget(m_scroll);
    column->addWidget(m_area, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    // The watches and the first showState() come last, because showState() uses the banner, the
    // area, the grid and the scroll area, which must all exist by then.
    m_frame->refreshOnKey();
    m_frame->watch(purchaseTransactionProvider);
    m_frame->watch(businessInfoProvider);
    // The rights follow the business record a moment after it arrives.
    m_frame->watch(userPermissionProvider);
    showState();
}

PurchaseListScreen::~PurchaseListScreen() = default;

// Leaving goes to the home page instead of back one step. goHome() does the navigation, so false
// is returned to stop the ordinary pop from happening as well.
bool PurchaseListScreen::allowPop()
{
    goHome(this);
    return false;
}

// Returns the cards built so far, in list order. Purchases whose batch has not been reached by
// scrolling have no card and are missing here.
QList<PurchaseCard*> PurchaseListScreen::cards() const
{
    QList<PurchaseCard*> out;
    for (int i = 0; i < m_grid->count(); ++i) {
        if (auto* card = qobject_cast<PurchaseCard*>(m_grid->itemAt(i)->widget()))
            out.append(card);
    }
    return out;
}

void PurchaseListScreen::refreshData()
{
    m_frame->refresh();
}

bool PurchaseListScreen::isRefreshing() const
{
    return m_frame->isRefreshing();
}

// Decides what the area shows; each test that fails puts up its own page and returns. showRead()
// must be asked first, because value() is dereferenced right after it reports that there is
// something to show.
void PurchaseListScreen::showState()
{
    const auto purchases = m_container.read(purchaseTransactionProvider);
    // A failed read replaces the cards (and the banner), also those of an earlier read; they
    // stay only while a refresh runs.
    if (!m_frame->showRead(purchases, crud::listFailureText))
        return;
    const PurchaseList& list = *purchases.value();
    if (list.records.isEmpty()) {
        // No readable record does not have to mean no purchases. With 0 records and 2 unreadable
        // ones the error page says "2 purchases could not be read" instead of inviting the user to
        // add a first purchase.
        if (list.unreadable > 0)
            m_frame->showError(unreadablePurchasesText(list.unreadable));
        else
            m_area->setCurrentIndex(Empty);
        m_unreadable->hide();
        return;
    }
    // Some records could be read, so the cards are shown and the banner reports the rest. At a
    // count of 0 the text is still set, but the banner stays hidden.
    m_unreadable->setText(unreadablePurchasesText(list.unreadable));
    m_unreadable->setVisible(list.unreadable > 0);
    const auto business = m_container.read(businessInfoProvider);
    // A business record read before stays while a read of it fails or runs again.
    if (!business.hasValue()) {
        m_frame->showRead(business, crud::listFailureText);
        return;
    }
    // Tested only once the business record is there, since the rights depend on it. The watch on
    // userPermissionProvider runs this again when the rights change, so a denied page can still
    // give way to the cards.
    if (!PermissionService(m_container).hasPermission(QStringLiteral("purchases.read"))) {
        m_area->setCurrentIndex(Denied);
        m_unreadable->hide();
        return;
    }
    m_purchases = list.records;
    m_area->setCurrentIndex(Grid);
    showCards();
}

// Removes the old cards and starts again with the first batch. Deleting a layout item does not
// delete its widget, so the card is handled separately: deleteLater() lets a signal handler of
// that card finish, and hide() takes it off the screen until then.
void PurchaseListScreen::showCards()
{
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* card = item->widget()) {
            card->hide();
            card->deleteLater();
        }
        delete item;
    }
    m_built = 0;
    buildMoreCards();
}

// Adds the next batch of cards. If kCardBatch were 30, 70 purchases would appear as 30, 60 and
// then 70 cards, and a further call would return at once. The page test is needed because the
// scroll callback can arrive while another page is up.
void PurchaseListScreen::buildMoreCards()
{
    if (m_area->currentIndex() != Grid)
        return;
    const int to = std::min(int(m_purchases.size()), m_built + kCardBatch);
    if (m_built >= to)
        return;
    // A card offers an action only if its hook is set when the card is built.
    const PurchaseScreenHooks hooks = m_container.read(purchaseScreenHooksProvider).state();
    PurchaseCard::Actions actions;
    actions.invoice = bool(hooks.invoiceScreen);
    actions.pdf = bool(hooks.invoicePdf);
    actions.purchaseReturn = bool(hooks.purchaseReturn);
    const QString symbol = orvella::currency();
    const QLocale locale = messageLocale();
    for (int i = m_built; i < to; ++i) {
        const PurchaseTransaction& purchase = m_purchases.at(i);
        auto* card = new PurchaseCard(purchase, symbol, actions, locale, m_gridHolder);
        // The purchase is captured by value, because m_purchases is replaced whenever showState()
        // gets through. The hooks and the business record are read again at the click, as they may
        // have changed since the card was built; if either is missing, the click does nothing.
        connect(card, &PurchaseCard::viewRequested, this, [this, purchase] {
            const PurchaseScreenHooks current = m_container.read(purchaseScreenHooksProvider).state();
            const auto business = m_container.read(businessInfoProvider);
            if (current.invoiceScreen && business.hasValue())
                openPage(this, current.invoiceScreen(purchase, *business.value(), false),
                    QStringLiteral("Purchase Invoice"));
        });
        connect(card, &PurchaseCard::pdfRequested, this, [this, purchase](int action) {
            const PurchaseScreenHooks current = m_container.read(purchaseScreenHooksProvider).state();
            const auto business = m_container.read(businessInfoProvider);
            if (current.invoicePdf && business.hasValue())
                current.invoicePdf(this, purchase, *business.value(), PurchaseScreenHooks::PdfAction(action));
        });
        connect(card, &PurchaseCard::editRequested, this, [this, purchase] { openEdit(purchase); });
        connect(card, &PurchaseCard::returnRequested, this, [this, purchase] { openReturn(purchase); });
        // Fills the grid row by row: index 7 goes to row 2, column 1, both counted from 0.
        m_grid->addWidget(card, i / 3, i % 3);
    }
    m_built = to;
    // If the batch does not fill the view there is nothing to scroll, and the near-end callback
    // would never ask for more. This asks again until the view can scroll or every purchase has a
    // card.
    ui::whenNothingToScroll(m_scroll, this, [this] { buildMoreCards(); });
}

void PurchaseListScreen::openEdit(const PurchaseTransaction& purchase)
{
    // The edit starts from a new cart that the purchase fills.
    m_container.refresh(cartNotifierPurchaseNew);
    // The screen must be created after the cart is refreshed; the other way round, the refresh
    // would discard what the purchase had put into the cart.
    openPage(this, new AddAndUpdatePurchaseScreen(m_context, std::nullopt, purchase),
        QStringLiteral("Update Purchase"));
}

// The purchase is taken by value because the coroutine outlives the signal that started it: a
// refresh during the prompt can delete the card, along with the copy held by its connection.
QCoro::Task<void> PurchaseListScreen::openReturn(PurchaseTransaction purchase)
{
    auto asking = branchPromptOnce(this, m_container, m_returning);
    // An empty answer ends here, before any member is used. The hooks are read after the wait, so
    // they are those in force when the return page opens.
    const std::optional<bool> allowed = co_await asking;
    if (!allowed)
        co_return;
    const PurchaseScreenHooks hooks = m_container.read(purchaseScreenHooksProvider).state();
    if (*allowed && hooks.purchaseReturn)
        openPage(this, hooks.purchaseReturn(purchase), QStringLiteral("Purchase Return"));
}

} // namespace orvella::purchases
