#pragma once

#include "core/period/filter_model.h"
#include "core/state/future_provider.h"
#include "reports/logic/loss_profit_model.h"
#include "sales/models/sales_transaction_model.h"

#include <QList>

namespace orvella::reports {

// The sales of one period (GET "/sales" with the period query, no returned-sales flag): one
// value per distinct FilterModel, fetched when first watched and dropped when no screen
// watches it. The sales report and the item sale report share it.
extern const state::FutureProviderFamily<QList<sales::SalesTransactionModel>, FilterModel> filteredSaleProvider;

// The profit and loss of one period (GET "/reports/loss-profit"), keyed and dropped alike.
extern const state::FutureProviderFamily<LossProfitModel, FilterModel> filteredLossProfitProvider;

} // namespace orvella::reports
