/*
 * Caches what the due screens read from DueRepo and renews what a payment changes. The collection
 * list is a single value fetched without a period, while open invoices are kept per party.
 * DueRepo::dueCollect calls the refresh once a payment is recorded, which also renews lists that
 * belong to other features.
 */
#include "dues/logic/due_providers.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/session_read.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "dues/logic/due_repo.h"
#include "home/logic/home_providers.h"
#include "parties/logic/party_providers.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/logic/sale_providers.h"

namespace orvella::dues {

const state::FutureProvider<QList<DueCollection>> dueCollectionListProvider {
    [](state::Ref& ref) -> QCoro::Task<QList<DueCollection>> {
        auto fetch = dueRepo().fetchDueCollectionList(crud::requireClientSession(ref));
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch
};

// The qint64 key is the party id that fetchDueInvoiceList takes, so two parties never share an
// entry.
const state::FutureProviderFamily<DueCollectionInvoice, qint64> dueInvoiceListProvider {
    crud::sessionRead<&DueRepo::fetchDueInvoiceList>, state::Lifetime::AutoDispose, state::Scope::Branch
};

void refreshAfterDueCollection(state::ProviderContainer& container)
{
    // Each refresh is wrapped by itself, so that one failing does not keep the later ones from
    // being tried.
    sales::attemptRefresh("the parties", [&] { container.refresh(parties::partiesProvider); });
    sales::attemptRefresh("the purchases", [&] { container.refresh(purchases::purchaseTransactionProvider); });
    sales::attemptRefresh("the sales", [&] { container.refresh(sales::salesTransactionProvider); });
    sales::attemptRefresh("the business record", [&] { container.refresh(businessInfoProvider); });
    sales::attemptRefresh("the due collections", [&] { container.refresh(dueCollectionListProvider); });
    sales::attemptRefresh("today's summary", [&] { container.refresh(home::summaryInfoProvider); });
}

} // namespace orvella::dues
