#pragma once

#include "core/records/party.h"
#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "dues/ui/party_details_actions.h"

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>

#include <functional>

class QLabel;
class QScrollArea;

namespace orvella::dues {

class PartyTransactionGrid;

// The lower half of the party page: "Recent Transactions" over the party's sales, or for a
// supplier its purchases, matched by party id in the order of the list of all of them, as a
// grid of cards. A card opens the invoice on screen; its buttons print the receipt and open,
// download or share the invoice PDF. The business record they need is the one at hand, else
// awaited under "Loading..."; a card tap without one does nothing.
//
// A list that fails to read, on any read, shows its error with Retry in place of the cards.
//
// Object names: "transactionsSection", "transactionsTitle", and one shown at a time of
// "transactionsLoading", "transactionsFailed" (with "transactionsError" and "transactionsRetry"),
// "transactionsEmpty", "transactionGrid".
class PartyTransactionsSection final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyTransactionsSection)
public:
    PartyTransactionsSection(AppContext& context, const PartyDetailsActions& actions, QWidget* parent = nullptr);
    ~PartyTransactionsSection() override;

    void setParty(const parties::Party& party);
    void setScrollArea(QScrollArea* scroll);
    PartyTransactionGrid* grid() const { return m_grid; }
    // The number of records shown.
    int recordCount() const;

private:
    void showState();
    void showArea(int page);
    void openInvoice(int index);
    void print(int index);
    void pdf(int index, invoices::PdfAction action);
    QWidget* makeCard(int index, QWidget* parent);
    // Runs action with the business record: the one at hand, else the one awaited under
    // "Loading..."; not at all without one, or once card is gone.
    QCoro::Task<void> withBusiness(QPointer<QWidget> card, std::function<void(const BusinessInformationModel&)> action);

    AppContext& m_context;
    state::ProviderContainer& m_container;
    const PartyDetailsActions& m_actions;
    parties::Party m_party;
    bool m_supplier = false;
    bool m_hasParty = false;
    // The lists as the providers hold them (shared, never changed here) and the party's
    // records in them.
    QList<sales::SalesTransactionModel> m_sales;
    QList<purchases::PurchaseTransaction> m_purchases;
    QList<const sales::SalesTransactionModel*> m_saleRows;
    QList<const purchases::PurchaseTransaction*> m_purchaseRows;
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_empty = nullptr;
    PartyTransactionGrid* m_grid = nullptr;
    state::WatchHandle m_salesWatch;
    state::WatchHandle m_purchasesWatch;
};

} // namespace orvella::dues
