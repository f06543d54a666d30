/*
 * Builds the permission check that a name form runs before each save.
 */
#include "catalogue/ui/name_only_form.h"

namespace orvella::catalogue::screens {

std::function<std::optional<QString>()> refusalFor(
    state::ProviderContainer& container, bool editing, FormRights rights)
{
    // The returned function keeps only the container's address, so the container must outlive it;
    // the rights are moved in and owned.
    state::ProviderContainer* c = &container;
    return [c, editing, rights = std::move(rights)]() -> std::optional<QString> {
        if (hasPermission(*c, editing ? rights.update : rights.create))
            return std::nullopt;
        return editing ? rights.updateRefused : rights.createRefused;
    };
}

} // namespace orvella::catalogue::screens
