/*
 * Clears a container of what belongs to one session. The permission notifier's subscription is
 * closed first, while the container still holds the notifier; only then are the providers
 * invalidated.
 */
#include "account/logic/session_start.h"

#include "core/session/business_info_provider.h"
#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"

#include <QLoggingCategory>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcSessionStart, "orvella.account.session")
}

void dropSessionProviders(state::ProviderContainer& container)
{
    try {
        // The contains test limits the closing to a notifier the container already holds.
        if (container.contains(userPermissionProvider))
            container.read(userPermissionProvider).closeSubscription();
        container.invalidate(businessInfoProvider);
        container.invalidate(userPermissionProvider);
        container.invalidateSession();
    } catch (const std::exception& e) {
        qCWarning(lcSessionStart) << "Dropping the session's providers failed:" << e.what();
    }
}

} // namespace orvella
