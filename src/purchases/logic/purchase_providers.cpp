/*
 * Loads the purchase list for the current session and refreshes the data that a purchase write
 * makes stale. Each refresh runs through attempt, which logs an exception and returns, so a
 * refresh that throws neither stops the later ones nor reaches the caller.
 */
#include "purchases/logic/purchase_providers.h"

#include "core/crud/client_session_provider.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "home/logic/home_providers.h"
#include "parties/logic/party_providers.h"
#include "products/logic/product_providers.h"
#include "purchases/logic/purchase_repo.h"

#include <QLoggingCategory>

namespace orvella::purchases {

namespace {

Q_LOGGING_CATEGORY(lcPurchaseRefresh, "PurchaseRepo")

template <typename F> void attempt(const char* what, F&& refresh)
{
    try {
        refresh();
    } catch (const std::exception& error) {
        qCWarning(lcPurchaseRefresh) << "Refreshing" << what
                                     << "after a purchase write failed:" << error.what();
    } catch (...) {
        // Without this handler, an exception not derived from std::exception would leave attempt
        // and skip the refreshes after it.
        qCWarning(lcPurchaseRefresh) << "Refreshing" << what << "after a purchase write failed";
    }
}

} // namespace

const state::FutureProvider<PurchaseList> purchaseTransactionProvider {
    [](state::Ref& ref) -> QCoro::Task<PurchaseList> {
        // ref is only a reference, so it is used before the co_await and not after it, when the
        // object it names may be gone.
        auto fetch = purchaseRepo().fetchPurchaseList(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch
};

void refreshAfterPurchaseWrite(state::ProviderContainer& container, PurchaseRefresh which)
{
    attempt("the products", [&] { container.refresh(products::productProvider); });
    attempt("the parties", [&] { container.refresh(parties::partiesProvider); });
    attempt("the purchases", [&] { container.refresh(purchaseTransactionProvider); });
    attempt("the business record", [&] { container.refresh(businessInfoProvider); });
    if (which == PurchaseRefresh::AfterCreate)
        attempt("today's summary", [&] { container.refresh(home::summaryInfoProvider); });
}

} // namespace orvella::purchases
