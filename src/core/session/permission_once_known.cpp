#include "core/session/permission_once_known.h"

#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"

namespace orvella {

QCoro::Task<bool> hasPermissionOnceKnown(state::ProviderContainer& container, QString key)
{
    try {
        auto loading = container.future(businessInfoProvider);
        co_await loading;
    } catch (...) {
        // The question below answers from the rights already known.
    }
    co_return PermissionService(container).hasPermission(key);
}

} // namespace orvella
