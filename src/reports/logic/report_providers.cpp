#include "reports/logic/report_providers.h"

#include "core/crud/client_session_provider.h"
#include "reports/logic/report_repo.h"
#include "sales/models/sale_repo.h"

namespace orvella::reports {

const state::FutureProviderFamily<QList<sales::SalesTransactionModel>, FilterModel> filteredSaleProvider{
    [](state::Ref& ref, const FilterModel& filter) -> QCoro::Task<QList<sales::SalesTransactionModel>> {
        auto fetch = sales::saleRepo().fetchSalesList(crud::requireClientSession(ref), filter.duration, filter.fromDate,
                                                      filter.toDate);
        co_return (co_await fetch).records;
    },
    state::Lifetime::AutoDispose, state::Scope::Session};

const state::FutureProviderFamily<LossProfitModel, FilterModel> filteredLossProfitProvider{
    [](state::Ref& ref, const FilterModel& filter) -> QCoro::Task<LossProfitModel> {
        auto fetch = reportRepo().getLossProfit(crud::requireClientSession(ref), filter);
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Session};

} // namespace orvella::reports
