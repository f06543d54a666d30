#pragma once

#include "core/navigation/pop_guard.h"
#include "core/records/purchase_transaction.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QGridLayout;
class QScrollArea;
class QStackedWidget;

namespace orvella::purchases {

class PurchaseCard;

// Every purchase of the business as cards, three to a row, in the server's order (route
// "/Purchase List", the sidebar's "Purchase Orders", and the page after an edited purchase is
// saved). It needs "purchases.read" to show any; an empty list says "Please Add A Purchase"
// to anyone. A back request opens Home. Purchases that could not be read are left out, and a
// banner above the cards says how many ("1 purchase could not be read") with Retry; a list that
// could not be loaded at all says why, with Retry.
//
// Object names: "purchaseListTitle", "purchaseListRefresh", "purchaseListUnreadable" (RetryPanel
// banner), "purchaseListArea" (a stack of "purchaseListLoading", "purchaseListError" (RetryPanel
// page), "purchaseListEmpty", "purchaseListDenied", "purchaseListGrid"), and the cards'
// (PurchaseCard).
class PurchaseListScreen final : public ContextScreen, public navigation::PopGuard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseListScreen)
public:
    static constexpr int kRefreshGuardMs = 1000;
    static constexpr int kCardBatch = 60;

    explicit PurchaseListScreen(AppContext& context, QWidget* parent = nullptr);
    ~PurchaseListScreen() override;

    QList<PurchaseCard*> cards() const;
    // Refreshes the list (without waiting for it), then ignores further calls for a second.
    void refreshData();
    bool isRefreshing() const;

    bool allowPop() override;

private:
    void showState();
    void showCards();
    void buildMoreCards();
    void openEdit(const PurchaseTransaction& purchase);
    QCoro::Task<void> openReturn(PurchaseTransaction purchase);

    QList<PurchaseTransaction> m_purchases;
    QStackedWidget* m_area = nullptr;
    ListPageFrame* m_frame = nullptr;
    RetryPanel* m_unreadable = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_returning = false;
    int m_built = 0;
};

} // namespace orvella::purchases
