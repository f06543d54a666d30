/*
 * Answers from the permission notifier's present state without waiting for a load. Full access is
 * tested before the list, because such a user has no keys listed.
 */
#include "core/session/permission_service.h"

#include "core/session/user_permission_notifier.h"
#include "core/state/provider_container.h"

namespace orvella {

PermissionService::PermissionService(state::ProviderContainer& container)
    : m_container(container)
{
}

bool PermissionService::hasPermission(const QString& key) const
{
    const UserPermissionNotifier& permissions = m_container.read(userPermissionProvider);
    if (permissions.hasFullAccess())
        return true;
    if (permissions.state().isEmpty())
        return false;
    return permissions.has(key);
}

} // namespace orvella
