#pragma once

#include "core/navigation/pop_guard.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "sales/ui/sales_screens.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QScrollArea;
class QStackedWidget;

namespace orvella::sales {

class SaleRow;

// The sales history: every sale as a card, three to a row, in the server's order. Refreshing
// (the button or F5) reloads the sales and the business record and resets the printer service,
// then ignores further refreshes for one second. The back action opens Home in place of the
// whole page stack.
//
// Sales that could not be read are left out, and a banner above the cards says how many ("1 sale
// could not be read") with Retry; a list that could not be loaded at all says why, with Retry.
//
// Object names: "salesListTitle", "salesListRefresh", "salesListUnreadable" (RetryPanel banner),
// "salesListArea" (a stack of "salesListLoading", "salesListError" (RetryPanel page),
// "salesListEmpty", "salesListDenied", "salesListCards"), "salesListGrid", the cards (SaleRow).
class SalesListScreen final : public ContextScreen, public navigation::PopGuard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesListScreen)

public:
    static constexpr int kRefreshGuardMs = 1000;
    static constexpr int kCardsPerRow = 3;
    static constexpr int kCardGap = 16;
    // Cards are built this many at a time, as the list scrolls towards its end.
    static constexpr int kCardBatch = 60;

    SalesListScreen(AppContext& context, SalesScreenHooks hooks = {}, QWidget* parent = nullptr);
    ~SalesListScreen() override;

    void refreshData();
    bool isRefreshing() const { return m_refreshing; }
    QList<SaleRow*> cards() const { return m_cards; }

    // Back: Home becomes the only page.
    bool allowPop() override;

private:
    QWidget* buildTopBar();
    QWidget* buildArea();
    void showState();
    void showCards();
    void buildMoreCards();
    void showFailure(const QString& text);

    SalesScreenHooks m_hooks;
    state::WatchHandle m_salesWatch;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_permissionsWatch;
    QStackedWidget* m_area = nullptr;
    RetryPanel* m_error = nullptr;
    RetryPanel* m_unreadable = nullptr;
    QScrollArea* m_scroll = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<SalesTransactionModel> m_sales;
    std::optional<BusinessInformationModel> m_business;
    QList<SaleRow*> m_cards;
    bool m_refreshing = false;
};

} // namespace orvella::sales
