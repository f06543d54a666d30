#pragma once

#include "core/records/due_collection.h"
#include "core/state/future_provider.h"

#include <QList>
#include <QtGlobal>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::dues {

// Every collected due of the business (GET "/dues" without a period); dropped when no screen
// watches it, fetched anew after every collection. The session comes from
// crud::clientSessionProvider.
extern const state::FutureProvider<QList<DueCollection>> dueCollectionListProvider;

// The open invoices of one party, keyed by its id; dropped when no screen watches it, so the
// collection screen reads them afresh each time it opens.
extern const state::FutureProviderFamily<DueCollectionInvoice, qint64> dueInvoiceListProvider;

// After a collection, each fetched anew at once, in this order: the parties, the purchases,
// the sales, the business record, the collection list and today's summary. A list that cannot
// be refreshed is skipped: the payment itself is recorded.
void refreshAfterDueCollection(state::ProviderContainer& container);

} // namespace orvella::dues
