/*
 * Binds the repository's list fetch to a kept-alive, branch-scoped provider that screens watch and
 * writes refresh.
 */
#include "parties/logic/party_providers.h"

#include "core/crud/session_read.h"
#include "parties/logic/party_repository.h"

namespace orvella::parties {

const state::FutureProvider<QList<Party>> partiesProvider{
    crud::sessionRead<&PartyRepository::fetchAllParties>, state::Lifetime::KeepAlive, state::Scope::Branch};

} // namespace orvella::parties
