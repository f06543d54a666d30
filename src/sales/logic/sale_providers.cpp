/*
 * Provides the sales list and brings dependent data up to date after a sale is written.
 * refreshAfterSaleWrite first reads the hooks, then runs each refresh through attemptRefresh, so
 * one failure does not stop the rest.
 */
#include "sales/logic/sale_providers.h"

#include "core/crud/client_session_provider.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "sales/logic/sale_repo.h"

#include <QLoggingCategory>

namespace orvella::sales {

namespace {

Q_LOGGING_CATEGORY(lcSaleRefresh, "SaleRepo")

} // namespace

void attemptRefresh(const char* what, const std::function<void()>& refresh)
{
    // The write is already done at this point, so an exception from a refresh is logged and goes
    // no further; otherwise the caller could take a saved sale for a failed one.
    try {
        refresh();
    } catch (const std::exception& error) {
        qCWarning(lcSaleRefresh) << "Refreshing" << what << "after a write failed:" << error.what();
    } catch (...) {
        qCWarning(lcSaleRefresh) << "Refreshing" << what << "after a write failed";
    }
}

const state::FutureProvider<SalesList> salesTransactionProvider {
    [](state::Ref& ref) -> QCoro::Task<SalesList> {
        auto fetch = saleRepo().fetchSalesList(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch
};

void refreshAfterSaleWrite(state::ProviderContainer& container)
{
    // If reading the hooks throws, this default object stays in use, which is why each hook is
    // tested before it is called.
    SaleRefreshHooks hooks;
    attemptRefresh("the hooks", [&] { hooks = container.read(saleRefreshHooksProvider).state(); });
    if (hooks.products)
        attemptRefresh("the products", [&] { hooks.products(container); });
    if (hooks.parties)
        attemptRefresh("the parties", [&] { hooks.parties(container); });
    attemptRefresh("the sales", [&] { container.refresh(salesTransactionProvider); });
    attemptRefresh("the business record", [&] { container.refresh(businessInfoProvider); });
    if (hooks.summary)
        attemptRefresh("today's summary", [&] { hooks.summary(container); });
}

} // namespace orvella::sales
