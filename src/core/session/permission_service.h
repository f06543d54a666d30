#pragma once

#include "core/session/permission_keys.h"

#include <QString>

namespace orvella {

namespace state {
class ProviderContainer;
} // namespace state

// The one question screens ask before they show a list, enable a button or start a write.
class PermissionService final
{
public:
    explicit PermissionService(state::ProviderContainer& container);

    // Full access: true. No keys: false. Else whether the list holds key exactly.
    bool hasPermission(const QString& key) const;
    bool hasPermission(Permit permit) const { return hasPermission(permitKey(permit)); }

private:
    state::ProviderContainer& m_container;
};

} // namespace orvella
