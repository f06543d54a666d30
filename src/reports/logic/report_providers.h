#pragma once

#include "core/period/filter_model.h"
#include "core/state/future_provider.h"
#include "core/records/due_collection.h"
#include "core/records/purchase_transaction.h"
#include "reports/logic/bill_wise_profit_report.h"
#include "reports/logic/balance_sheet.h"
#include "reports/logic/cashflow_report.h"
#include "reports/logic/loss_profit_model.h"
#include "reports/logic/product_history_model.h"
#include "reports/logic/tax_report.h"
#include "reports/logic/transaction_model.h"
#include "core/records/sales_transaction_model.h"

#include <QList>

namespace orvella::reports {

// The sales of one period (GET "/sales" with the period query, no returned-sales flag): one
// value per distinct FilterModel, fetched when first watched and dropped when no screen
// watches it. The sales report and the item sale report share it. A sale that does not read
// fails the request ("1 sale of this period could not be read"), as it does in the three lists
// below.
extern const state::FutureProviderFamily<QList<sales::SalesTransactionModel>, FilterModel> filteredSaleProvider;

// The profit and loss of one period (GET "/reports/loss-profit"), keyed and dropped alike.
extern const state::FutureProviderFamily<LossProfitModel, FilterModel> filteredLossProfitProvider;

// The cashflow of one period (GET "/reports/cashflow"), keyed and dropped alike.
extern const state::FutureProviderFamily<CashflowModel, FilterModel> filteredCashflowProvider;

// The tax report of one period (GET "/reports/tax"), keyed and dropped alike.
extern const state::FutureProviderFamily<TaxReportModel, FilterModel> filteredTaxReportProvider;

// The purchases of one period (GET "/purchase" with the period query): the purchase report and
// the item purchase report share it, so equal periods send one request.
extern const state::FutureProviderFamily<QList<purchases::PurchaseTransaction>, FilterModel> filterPurchaseProvider;

// The returned sales of one period ("returned-sales=true" first in the query).
extern const state::FutureProviderFamily<QList<sales::SalesTransactionModel>, FilterModel> filteredSaleReturnedProvider;

// The returned purchases of one period ("returned-purchase=true" first in the query).
extern const state::FutureProviderFamily<QList<purchases::PurchaseTransaction>, FilterModel> filterPurchaseReturnProvider;
// The due collections of a period, in the server's order.
extern const state::FutureProviderFamily<QList<dues::DueCollection>, FilterModel> filteredDueProvider;

// Every money movement of one key (GET "/transactions"): the all-transactions report sets all
// five fields, the day book the period only. The party goes out as a whole number, or not at
// all for none, "", "all_parties" or a text that is no number.
extern const state::FutureProviderFamily<TransactionModel, TransactionFilteredModel> filteredTransactionProvider;

// The bill-wise profit report of one period (GET "/reports/bill-wise-profit"), keyed and
// dropped as the other period reports.
extern const state::FutureProviderFamily<bill_wise::BillWiseLossProfitReportModel, FilterModel>
    filteredBillWiseLossProfitReportProvider;

// The product list of one period (GET "/reports/product-sale-history"): the sale and the
// purchase history lists both watch it, so equal periods share one answer and one request.
extern const state::FutureProviderFamily<ProductHistoryListModel, FilterModel> filteredProductSaleHistoryReportProvider;

// One product's sale invoices and purchase invoices of one period, keyed by the period and the
// product id.
extern const state::FutureProviderFamily<ProductHistoryDetailsModel, ProductHistoryKey>
    filteredProductSaleHistoryReportDetailsProvider;
extern const state::FutureProviderFamily<ProductHistoryDetailsModel, ProductHistoryKey>
    filteredProductPurchaseHistoryReportDetailsProvider;

// The balance sheet of one period (GET "/reports/balance-sheet"), keyed and dropped alike.
extern const state::FutureProviderFamily<BalanceSheetModel, FilterModel> filteredBalanceSheetProvider;

} // namespace orvella::reports
