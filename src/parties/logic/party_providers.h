#pragma once

#include "core/records/party.h"
#include "core/state/future_provider.h"

#include <QList>

namespace orvella::parties {

// Every party of the business, in the server's order: computed once by
// PartyRepository::fetchAllParties with the session of crud::clientSessionProvider and kept
// for the rest of the run (also while no screen watches it), until a screen refreshes it
// (computed again at once) or invalidates it (computed again when next watched or read).
// Dropped with the session. A failed fetch (no session, no connection, a refused or unreadable
// answer) is its error state, so that screens can offer to try again.
extern const state::FutureProvider<QList<Party>> partiesProvider;

} // namespace orvella::parties
