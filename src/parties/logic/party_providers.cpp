#include "parties/logic/party_providers.h"

#include "core/crud/client_session_provider.h"
#include "parties/logic/party_repository.h"

namespace orvella::parties {

const state::FutureProvider<QList<Party>> partiesProvider{
    [](state::Ref& ref) -> QCoro::Task<QList<Party>> {
        auto awaited = partiesRepo().fetchAllParties(crud::requireClientSession(ref));
        co_return co_await awaited;
    },
    state::Lifetime::KeepAlive, state::Scope::Branch};

} // namespace orvella::parties
