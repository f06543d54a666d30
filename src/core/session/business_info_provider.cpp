/*
 * Builds a repository over the session's context and awaits the business record. The repository is
 * a local of the coroutine, so it lives until the request has ended.
 */
#include "core/session/business_info_provider.h"

#include "core/session/business_repository.h"
#include "core/session/session_providers.h"
#include "core/state/ref.h"

namespace orvella {

const state::FutureProvider<BusinessInformationModel> businessInfoProvider {
    [](state::Ref& ref) -> QCoro::Task<BusinessInformationModel> {
        SessionContext& context = ref.read(sessionContextProvider).context();
        BusinessRepository repository(context);
        co_return co_await repository.fetchBusinessData();
    },
    state::Lifetime::KeepAlive, state::Scope::Session
};

} // namespace orvella
