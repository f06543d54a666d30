/*
 * Defines an application-wide, kept-alive provider that loads the category list through the
 * repository with the current session context, and a way to watch it that retries after a failure.
 */
#include "account/logic/business_category_provider.h"

#include "account/logic/business_category_repository.h"
#include "core/session/session_context.h"
#include "core/session/session_providers.h"
#include "core/state/provider_container.h"

namespace orvella {

const state::FutureProvider<BusinessCategoryList> businessCategoryProvider {
    [](state::Ref& ref) -> QCoro::Task<BusinessCategoryList> {
        SessionContext& context = ref.read(sessionContextProvider).context();
        co_return co_await BusinessCategoryRepository(context).getBusinessCategories();
    },
    state::Lifetime::KeepAlive, state::Scope::App
};

state::WatchHandle watchBusinessCategories(
    state::ProviderContainer& container, const QObject* receiver, std::function<void()> changed)
{
    // Only a failed result is dropped, so that watching again can start a new load; a list already
    // loaded is kept and shared.
    if (container.contains(businessCategoryProvider) && container.read(businessCategoryProvider).hasError())
        container.invalidate(businessCategoryProvider);
    return container.watch(businessCategoryProvider, receiver, std::move(changed));
}

} // namespace orvella
