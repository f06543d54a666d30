#pragma once

#include "core/state/future_provider.h"
#include "parties/models/party.h"

#include <QList>

namespace orvella::parties {

// Every party of the business, in the server's order: computed once by
// PartyRepository::fetchAllParties with the session of crud::clientSessionProvider and kept
// for the rest of the run (also while no screen watches it), until a screen refreshes it
// (computed again at once) or invalidates it (computed again when next watched or read).
// Dropped with the session. Its error state is reached only without a signed-in session: the
// fetch itself never fails.
extern const state::FutureProvider<QList<Party>> partiesProvider;

} // namespace orvella::parties
