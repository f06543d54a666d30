/*
 * Shows the sales of a customer or the purchases of a supplier, and carries out what their cards
 * ask for. setParty picks the kind, and showState then reads the matching list, filters it to the
 * party and hands the grid a count and a factory; a change in that list runs showState again.
 * Cards report back by index into the current rows. Opening an invoice needs the business record
 * at hand, whereas printing and PDFs can wait for it in withBusiness.
 */
#include "dues/ui/party_transactions_section.h"

#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/empty_widget.h"
#include "dues/logic/due_rules.h"
#include "dues/ui/due_style.h"
#include "dues/ui/party_transaction_card.h"
#include "dues/ui/party_transaction_grid.h"
#include "core/l10n/s.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/logic/sale_providers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::dues {

namespace st = due_style;

namespace {

enum AreaPage { Loading, Failed, Empty, Grid };

} // namespace

PartyTransactionsSection::PartyTransactionsSection(AppContext& context, const PartyDetailsActions& actions, QWidget* parent)
    : QFrame(parent)
    , m_context(context)
    , m_container(*context.container)
    , m_actions(actions)
{
    const S& s = S::of(parent);
    setObjectName(QStringLiteral("transactionsSection"));
    setStyleSheet(ui::cardStyleSheet(QStringLiteral("transactionsSection")));
    auto* column = ui::column(this, {18, 16, 18, 18}, 14);

    auto* header = ui::row(nullptr, 10);
    auto* icon = new QLabel(this);
    icon->setPixmap(st::pixmap(st::Icon::Receipt, ui::role::kAccent, 22));
    header->addWidget(icon);
    header->addWidget(
        st::text(s.recentTransaction(), 17, 700, ui::role::kInk, this, QStringLiteral("transactionsTitle")));
    header->addStretch(1);
    column->addLayout(header);

    // One of the four stands in the section at a time.
    m_loading = ui::loadingPage(QStringLiteral("transactionsLoading"), this);
    m_loading->setMinimumHeight(120);
    column->addWidget(m_loading);
    m_failed = new QWidget(this);
    m_failed->setObjectName(QStringLiteral("transactionsFailed"));
    m_failed->setMinimumHeight(120);
    auto* failedColumn = new QVBoxLayout(m_failed);
    failedColumn->addStretch(1);
    m_error = ui::centredMessage(QStringLiteral("transactionsError"), m_failed);
    failedColumn->addWidget(m_error);
    auto* retry = st::secondaryButton(s.retry(), m_failed);
    retry->setObjectName(QStringLiteral("transactionsRetry"));
    connect(retry, &QPushButton::clicked, this, [this] {
        // Decided at the click and not when connected, as the button is made before any party is
        // set.
        if (m_supplier)
            m_container.refresh(purchases::purchaseTransactionProvider);
        else
            m_container.refresh(sales::salesTransactionProvider);
    });
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    column->addWidget(m_failed);
    m_empty = new EmptyWidget(s.noTransaction(), this);
    m_empty->setObjectName(QStringLiteral("transactionsEmpty"));
    column->addWidget(m_empty);
    m_grid = new PartyTransactionGrid(this);
    column->addWidget(m_grid);
    // Stands until setParty is called, because the watches below do nothing without a party.
    showArea(Loading);

    // Both lists are watched from the start, since setParty may later switch between a customer
    // and a supplier. Each callback ignores changes to the list that is not on show.
    m_salesWatch = m_container.watch(sales::salesTransactionProvider, this, [this](const auto&) {
        if (m_hasParty && !m_supplier)
            showState();
    });
    m_purchasesWatch = m_container.watch(purchases::purchaseTransactionProvider, this, [this](const auto&) {
        if (m_hasParty && m_supplier)
            showState();
    });
}

PartyTransactionsSection::~PartyTransactionsSection() = default;

void PartyTransactionsSection::setParty(const parties::Party& party)
{
    m_party = party;
    // Set before showState, which uses it to choose the list; recordCount and the card handlers go
    // by it as well.
    m_supplier = isSupplierPage(party);
    m_hasParty = true;
    showState();
}

void PartyTransactionsSection::setScrollArea(QScrollArea* scroll)
{
    m_grid->setScrollArea(scroll);
}

// Zero while loading or after a failure, because showState clears both row lists first. The
// handlers below use it as the bound for an index.
int PartyTransactionsSection::recordCount() const
{
    return int(m_supplier ? m_purchaseRows.size() : m_saleRows.size());
}

void PartyTransactionsSection::showArea(int page)
{
    m_loading->setVisible(page == Loading);
    m_failed->setVisible(page == Failed);
    m_empty->setVisible(page == Empty);
    m_grid->setVisible(page == Grid);
}

void PartyTransactionsSection::showState()
{
    // A list that failed to read, also on a later read, shows its error with Retry: the records
    // it held before stand only while it is read again.
    const auto unread = [this](const auto& state) {
        // The error is tested before the value because a state can have both.
        if (state.hasError()) {
            m_error->setText(state.errorMessage());
            showArea(Failed);
            return true;
        }
        if (!state.hasValue()) {
            showArea(Loading);
            return true;
        }
        return false;
    };
    // The grid is emptied before the rows are cleared: its factory looks records up by index, and
    // a scroll or resize with the old count would reach past the end of the cleared lists.
    m_grid->setCards(0, {});
    m_saleRows.clear();
    m_purchaseRows.clear();
    if (m_supplier) {
        const auto purchases = m_container.read(purchases::purchaseTransactionProvider);
        if (unread(purchases))
            return;
        // The rows are pointers that cards follow later, so the list they are picked from is kept
        // in a member for as long as they are in use.
        m_purchases = purchases.value()->records;
        m_purchaseRows = purchasesOfParty(m_purchases, m_party);
    } else {
        const auto sales = m_container.read(sales::salesTransactionProvider);
        if (unread(sales))
            return;
        m_sales = sales.value()->records;
        m_saleRows = salesOfParty(m_sales, m_party);
    }
    const int count = recordCount();
    if (count == 0) {
        showArea(Empty);
        return;
    }
    showArea(Grid);
    m_grid->setCards(count, [this](int index, QWidget* parent) { return makeCard(index, parent); });
}

// Called by the grid whenever a row comes near the view, so possibly many times for one index. The
// index must lie within the current rows; showState replaces the cards together with the rows,
// which keeps the two in step.
QWidget* PartyTransactionsSection::makeCard(int index, QWidget* parent)
{
    const QString symbol = orvella::currency();
    const TransactionCardTexts texts = m_supplier ? purchaseCardTexts(*m_purchaseRows.at(index), symbol)
                                                  : saleCardTexts(*m_saleRows.at(index), symbol);
    // The second argument is true for a sale, which is what allows the Returned tag.
    auto* card = new PartyTransactionCard(texts, !m_supplier, index, parent);
    connect(card, &PartyTransactionCard::tapped, this, &PartyTransactionsSection::openInvoice);
    connect(card, &PartyTransactionCard::printRequested, this, &PartyTransactionsSection::print);
    connect(card, &PartyTransactionCard::pdfRequested, this, &PartyTransactionsSection::pdf);
    return card;
}

void PartyTransactionsSection::openInvoice(int index)
{
    // Without a business record at hand the tap does nothing.
    const auto business = m_container.read(businessInfoProvider);
    auto* navigator = navigation::Navigator::of(this);
    if (!business.hasValue() || !navigator || index < 0 || index >= recordCount())
        return;
    QWidget* page = nullptr;
    if (m_supplier && m_actions.purchaseInvoice)
        page = m_actions.purchaseInvoice(*m_purchaseRows.at(index), *business.value());
    else if (!m_supplier && m_actions.saleInvoice)
        page = m_actions.saleInvoice(*m_saleRows.at(index), *business.value());
    // Null when the action for this kind is not set or made no page; nothing is pushed then.
    if (page)
        [[maybe_unused]] auto pushed = navigator->push(page, { m_supplier ? QStringLiteral("Purchase Invoice")
                                                                          : QStringLiteral("Sale Invoice"),
                                                               {} });
}

void PartyTransactionsSection::print(int index)
{
    if (index < 0 || index >= recordCount())
        return;
    // The card is held weakly because the grid may delete it while the business record is awaited.
    QPointer<QWidget> card = m_grid->cardAt(index);
    const PartyDetailsActions& actions = m_actions;
    if (m_supplier) {
        // The purchase is copied into the lambda: showState may replace the rows before it runs,
        // and a pointer into them would no longer be good.
        withBusiness(card, [card, &actions, purchase = *m_purchaseRows.at(index)](const BusinessInformationModel& business) {
            if (actions.printPurchase)
                actions.printPurchase(card, purchase, business);
        });
    } else {
        withBusiness(card, [card, &actions, sale = *m_saleRows.at(index)](const BusinessInformationModel& business) {
            if (actions.printSale)
                actions.printSale(card, sale, business);
        });
    }
}

// Works as print does, with the chosen action copied into the lambda beside the record.
void PartyTransactionsSection::pdf(int index, invoices::PdfAction action)
{
    if (index < 0 || index >= recordCount())
        return;
    QPointer<QWidget> card = m_grid->cardAt(index);
    const PartyDetailsActions& actions = m_actions;
    if (m_supplier) {
        withBusiness(card,
            [card, &actions, action, purchase = *m_purchaseRows.at(index)](const BusinessInformationModel& business) {
                if (actions.purchasePdf)
                    actions.purchasePdf(card, purchase, business, action);
            });
    } else {
        withBusiness(card, [card, &actions, action, sale = *m_saleRows.at(index)](const BusinessInformationModel& business) {
            if (actions.salePdf)
                actions.salePdf(card, sale, business, action);
        });
    }
}

// Runs the action with the business record, at once if there is one and otherwise after waiting
// for it. The arguments are taken by value because the coroutine outlives the call that started
// it. Callers drop the returned task; a QCoro task starts right away and runs on without it.
QCoro::Task<void> PartyTransactionsSection::withBusiness(
    QPointer<QWidget> card, std::function<void(const BusinessInformationModel&)> action)
{
    // Taken before the wait, so that the code after it reads no member of a section that may be
    // gone by then. The overlay is held weakly for the same reason.
    state::ProviderContainer& container = m_container;
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    const auto state = container.read(businessInfoProvider);
    // A record from an earlier read is good enough, even if the latest read failed.
    std::optional<BusinessInformationModel> business = state.value();
    if (!business) {
        // Failed without an earlier record: nothing to work with.
        if (state.hasError())
            co_return;
        if (overlay)
            overlay->show(QStringLiteral("Loading..."));
        // A failed read throws here. Catching it makes it count as having no record, and lets
        // control reach the dismiss below so that the overlay does not stay up.
        try {
            auto waiting = container.future(businessInfoProvider);
            business = co_await waiting;
        } catch (...) {
            business.reset();
        }
        if (overlay)
            overlay->dismiss();
    }
    // The card may have been deleted during the wait, by scrolling, a new list or a closed page;
    // the request is then dropped without a message.
    if (!business || !card)
        co_return;
    action(*business);
}

} // namespace orvella::dues
