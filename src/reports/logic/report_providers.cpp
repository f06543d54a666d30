/*
 * Defines the providers through which report screens obtain their data, one for each kind of
 * report, all disposed of automatically and scoped to a branch. A watched key, mostly a
 * FilterModel, runs the provider's function, which takes the client session from the Ref and asks
 * a repository for a task. Sale and purchase lists then pass through wholePeriod, which turns a
 * partly readable answer into a failure. The other providers hand on what their repository
 * returns. The repositories are reached inside the functions, when a provider runs, so building
 * these constants at start-up calls none of them.
 */
#include "reports/logic/report_providers.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/session_read.h"
#include "core/json/json_error.h"
#include "dues/logic/due_repo.h"
#include "purchases/logic/purchase_repo.h"
#include "reports/logic/report_repo.h"
#include "reports/logic/transaction_repo.h"
#include "sales/logic/sale_repo.h"

namespace orvella::reports {

namespace {

// A list report holds every record of its period or none: a record that does not read fails
// the request, so no screen, figure or export shows part of a period as the whole of it.
template<class R>
QList<R> wholePeriod(RecordList<R> list, const char* one, const char* many)
{
    // One unreadable record is enough: with 499 records read and 1 not, the 499 are dropped and
    // the request fails.
    if (list.unreadable > 0) {
        // The count picks the wording: 1 gives "1 sale of this period could not be read", 3 gives
        // "3 sales of this period could not be read".
        const QString text = list.unreadable == 1
            ? QStringLiteral("1 %1 of this period could not be read").arg(QLatin1StringView(one))
            : QStringLiteral("%1 %2 of this period could not be read").arg(list.unreadable).arg(QLatin1StringView(many));
        throw JsonError(JsonError::Reason::WrongKind, text.toStdString());
    }
    // The records are a member of the parameter, which a plain return would copy instead of move.
    return std::move(list.records);
}

// The sales of the filter's period (those with returns when returned), all of them or none.
auto salesOfPeriod(bool returned)
{
    // The coroutine's frame holds only references to ref and filter, and the captured flag lives
    // in the closure, not in the frame. All three are therefore read before the first co_await;
    // code added after it must not use them unless they are copied into locals first.
    return [returned](state::Ref& ref, const FilterModel& filter) -> QCoro::Task<QList<sales::SalesTransactionModel>> {
        auto fetch = sales::saleRepo().fetchSalesList(crud::requireClientSession(ref), filter.duration, filter.fromDate,
                                                      filter.toDate, returned);
        auto list = co_await fetch;
        // A throw from wholePeriod ends the coroutine with that exception, so whoever awaits the
        // task gets the error in place of a list.
        co_return wholePeriod(std::move(list), "sale", "sales");
    };
}

// The purchases of the filter's period (those with returns when returned), all of them or none.
auto purchasesOfPeriod(bool returned)
{
    // Follows the same rule as salesOfPeriod: ref, filter and the captured flag are used up before
    // the coroutine suspends.
    return [returned](state::Ref& ref,
                      const FilterModel& filter) -> QCoro::Task<QList<purchases::PurchaseTransaction>> {
        auto fetch = purchases::purchaseRepo().fetchPurchaseList(crud::requireClientSession(ref), filter.duration,
                                                                 filter.fromDate, filter.toDate, returned);
        auto list = co_await fetch;
        co_return wholePeriod(std::move(list), "purchase", "purchases");
    };
}

} // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be visible in this file only.
const state::FutureProviderFamily<QList<sales::SalesTransactionModel>, FilterModel> filteredSaleProvider{
    salesOfPeriod(false), state::Lifetime::AutoDispose, state::Scope::Branch};

// sessionRead takes the repository method as a template argument. It is used here for the methods
// whose only argument besides the session is the key itself; those needing the key taken apart
// have their own function below.
const state::FutureProviderFamily<LossProfitModel, FilterModel> filteredLossProfitProvider{
    crud::sessionRead<&ReportRepo::getLossProfit>, state::Lifetime::AutoDispose, state::Scope::Branch};

const state::FutureProviderFamily<CashflowModel, FilterModel> filteredCashflowProvider{
    crud::sessionRead<&ReportRepo::getCashflow>, state::Lifetime::AutoDispose, state::Scope::Branch};

const state::FutureProviderFamily<TaxReportModel, FilterModel> filteredTaxReportProvider{
    crud::sessionRead<&ReportRepo::getTaxReport>, state::Lifetime::AutoDispose, state::Scope::Branch};

const state::FutureProviderFamily<QList<purchases::PurchaseTransaction>, FilterModel> filterPurchaseProvider{
    purchasesOfPeriod(false), state::Lifetime::AutoDispose, state::Scope::Branch};

// Shares its function with filteredSaleProvider but is a separate provider, so the same
// FilterModel watched in both leads to two requests and two lists.
const state::FutureProviderFamily<QList<sales::SalesTransactionModel>, FilterModel> filteredSaleReturnedProvider{
    salesOfPeriod(true), state::Lifetime::AutoDispose, state::Scope::Branch};

const state::FutureProviderFamily<QList<purchases::PurchaseTransaction>, FilterModel> filterPurchaseReturnProvider{
    purchasesOfPeriod(true), state::Lifetime::AutoDispose, state::Scope::Branch};

// There is no returned flag and no wholePeriod step here: the list is the repository's own, and an
// exception from the fetch passes through the co_await to the watcher.
const state::FutureProviderFamily<QList<dues::DueCollection>, FilterModel> filteredDueProvider{
    [](state::Ref& ref, const FilterModel& filter) -> QCoro::Task<QList<dues::DueCollection>> {
        auto fetch = dues::dueRepo().fetchDueCollectionList(crud::requireClientSession(ref), filter.duration,
                                                            filter.fromDate, filter.toDate);
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch};

// The key carries platform and party besides the period, so changing either asks for another
// value. The party is turned into its id by transactionPartyId before the request is made.
const state::FutureProviderFamily<TransactionModel, TransactionFilteredModel> filteredTransactionProvider{
    [](state::Ref& ref, const TransactionFilteredModel& key) -> QCoro::Task<TransactionModel> {
        auto fetch = transactionRepo().fetchTransactionList(crud::requireClientSession(ref), key.duration, key.fromDate,
                                                            key.toDate, key.platform, transactionPartyId(key.party));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch};

const state::FutureProviderFamily<bill_wise::BillWiseLossProfitReportModel, FilterModel>
    filteredBillWiseLossProfitReportProvider{
    crud::sessionRead<&ReportRepo::getBillWiseLossProfitReport>, state::Lifetime::AutoDispose, state::Scope::Branch};

const state::FutureProviderFamily<ProductHistoryListModel, FilterModel> filteredProductSaleHistoryReportProvider{
    crud::sessionRead<&ReportRepo::getProductSaleHistoryReport>, state::Lifetime::AutoDispose, state::Scope::Branch};

const state::FutureProviderFamily<BalanceSheetModel, FilterModel> filteredBalanceSheetProvider{
    crud::sessionRead<&ReportRepo::getBalanceSheet>, state::Lifetime::AutoDispose, state::Scope::Branch};

// The repository method wants the period and the product id apart, so the key is split here.
// Products 7 and 8 in the same period are two keys and two requests, the first to
// "/reports/product-sale-history/7".
const state::FutureProviderFamily<ProductHistoryDetailsModel, ProductHistoryKey>
    filteredProductSaleHistoryReportDetailsProvider{
        [](state::Ref& ref, const ProductHistoryKey& key) -> QCoro::Task<ProductHistoryDetailsModel> {
            auto fetch = reportRepo().getProductSaleHistoryReportDetails(crud::requireClientSession(ref), key.filter,
                                                                         key.productId);
            co_return co_await fetch;
        },
        state::Lifetime::AutoDispose, state::Scope::Branch};

// Uses the same key type as the sale details but asks another address,
// "/reports/product-purchase-history/7" for product 7, so equal keys share nothing between the two
// providers.
const state::FutureProviderFamily<ProductHistoryDetailsModel, ProductHistoryKey>
    filteredProductPurchaseHistoryReportDetailsProvider{
        [](state::Ref& ref, const ProductHistoryKey& key) -> QCoro::Task<ProductHistoryDetailsModel> {
            auto fetch = reportRepo().getProductPurchaseHistoryReportDetails(crud::requireClientSession(ref),
                                                                             key.filter, key.productId);
            co_return co_await fetch;
        },
        state::Lifetime::AutoDispose, state::Scope::Branch};

} // namespace orvella::reports
