/*
 * Provides the list of stored sales and brings dependent data up to date after a sale was written.
 * refreshAfterSaleWrite reads the hooks first, then refreshes products, parties, sales, business
 * record and today's summary in that order, each step on its own.
 */
#include "sales/models/sale_providers.h"

#include "core/crud/client_session_provider.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "sales/models/sale_repo.h"

#include <QLoggingCategory>

namespace orvella::sales {

namespace {

Q_LOGGING_CATEGORY(lcSaleRefresh, "SaleRepo")

template <typename F> void attempt(const char* what, F&& refresh)
{
    // Exceptions are logged and go no further, so one failed refresh neither stops the later ones
    // nor reaches the caller as if the write itself had failed.
    try {
        refresh();
    } catch (const std::exception& error) {
        qCWarning(lcSaleRefresh) << "Refreshing" << what << "after a sale write failed:" << error.what();
    } catch (...) {
        qCWarning(lcSaleRefresh) << "Refreshing" << what << "after a sale write failed";
    }
}

} // namespace

const state::FutureProvider<QList<SalesTransactionModel>> salesTransactionProvider {
    [](state::Ref& ref) -> QCoro::Task<QList<SalesTransactionModel>> {
        auto fetch = saleRepo().fetchSalesList(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Session
};

void refreshAfterSaleWrite(state::ProviderContainer& container)
{
    // If reading the hooks throws, this stays empty: the hook steps are skipped, while the sales
    // and the business record are still refreshed.
    SaleRefreshHooks hooks;
    attempt("the hooks", [&] { hooks = container.read(saleRefreshHooksProvider).state(); });
    if (hooks.products)
        attempt("the products", [&] { hooks.products(container); });
    if (hooks.parties)
        attempt("the parties", [&] { hooks.parties(container); });
    attempt("the sales", [&] { container.refresh(salesTransactionProvider); });
    attempt("the business record", [&] { container.refresh(businessInfoProvider); });
    if (hooks.summary)
        attempt("today's summary", [&] { hooks.summary(container); });
}

} // namespace orvella::sales
